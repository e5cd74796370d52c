/*
 * Opens each part of the course whose name starts with pass_through, and checks that one step
 * later the app stands on the next part, without a dialog on the way.
 */
#include "engine/scene/component.h"
#include "tests/players/scripts.h"

TEST(PassThrough, ShowsNoDialogAndMovesExactlyOnePart) {
    drive::Driver app;
    const auto course = app.Course();
    int found = 0;
    engine::AppOwner().EveryFrame([&] { EXPECT_FALSE(app.Dialog() && app.Scene().starts_with("pass_through")); });
    for (int unit = 0; unit < std::ssize(course); ++unit) {
        for (int part = 0; part < std::ssize(course[unit]); ++part) {
            if (!course[unit][part].starts_with("pass_through")) continue;
            ++found;
            app.Open(unit, part);
            app.Step(1);
            EXPECT_EQ(app.Location(), (std::vector{unit, part + 1}));
            EXPECT_EQ(app.Scene(), course[unit][part + 1]);
        }
    }
    // Keeps the test from passing when no name matches.
    EXPECT_EQ(found, 2);
}
