/*
 * Checks the random draws of hours and clocks, then plays the scene by reading the labels.
 * ClockOfTheLastLabel finds the answer for both scene tests, the second of which restarts the game
 * in mid-round.
 */
#include "engine/scene/reflection.h"
#include "question.h"
#include "tests/players/scripts.h"

namespace QN_Xiuguandao_1_0 {
namespace {

using namespace players;

TEST(ClockFaces, FiveDifferentHoursAreEachOfferedOnce) {
    ForManyDraws([](Random& random) {
        const std::vector<int> hours = DrawHours(random);
        ASSERT_TRUE(OffersOnce(hours, hours[0], 5, 1, 12));
        ASSERT_TRUE(OffersOnce(DrawClocks(random, hours[0]), hours[0], 3, 1, 12));
    });
}

Ref<Node> ClockOfTheLastLabel(Player& child) {
    // Labels of solved gaps stay on show, so the open question is the last: with 3 时 solved and 7
    // 时 asked, back() gives 7.
    const int hour = NumbersIn(TextOn(child.Find("gaps"))).back();
    return child.Option([&](Ref<Node> clock) { return NumbersIn(PictureOn(clock)).front() == hour; });
}

TEST(ClockFaces, IsPlayedByReadingTheLabel) { PlayAlone({.scene = "clock_faces", .right = ClockOfTheLastLabel}); }

TEST(ClockFaces, StartsOverWithLabelsAndAnswersThatAgree) {
    Player child("clock_faces");
    const auto solve = [&](int stars) {
        child.Choose(ClockOfTheLastLabel(child));
        ASSERT_TRUE(child.AwaitTurn());
        EXPECT_EQ(child.app.Stars(), stars);
    };
    ASSERT_TRUE(child.AwaitTurn());
    solve(1);

    engine::CallByName(*child.Find("game")->OwnedComponents().back(), "AgainClick");
    ASSERT_TRUE(child.AwaitTurn());
    // The restart hides the old labels and pieces, so just the new first question is left to read.
    EXPECT_EQ(NumbersIn(TextOn(child.Find("gaps"))).size(), 1);
    EXPECT_FALSE(Visible(child.Find("gaps/0/piece")));
    solve(1);
    solve(2);
}

}  // namespace
}  // namespace QN_Xiuguandao_1_0
