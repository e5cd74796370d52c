/*
 * Plays the routes by turning the last direction heard into the arrow button to press. It also
 * checks that wrong tries add up across routes and that a chosen route ends at its place on the
 * map.
 */
#include "engine/ui/canvas.h"
#include "tests/players/scripts.h"

namespace {

using namespace players;

Ref<Node> ArrowHeard(Player& child) {
    static const std::map<std::string, std::string> kWays = {
        {"向上开。", "up"}, {"向下开。", "down"}, {"向左开。", "left"}, {"向右开。", "right"}};
    // A text that is not in the table, full stop included, makes at() throw.
    const std::string arrow = "arrow: " + kWays.at(child.LastHeard("向"));
    return child.Option([&](Ref<Node> button) { return PictureOn(button).find(arrow) != std::string::npos; });
}

TEST(CityRoute, IsPlayedByFollowingTheVoice) { PlayAlone({.scene = "city_route", .right = ArrowHeard}); }

TEST(CityRoute, WrongTriesOnEarlierRoutesCountTowardsTheHelp) {
    Player child("city_route");
    for (int route = 0; route < 4 && child.AwaitTurn(); ++route) {
        child.Choose(child.Option([&](Ref<Node> button) { return button != ArrowHeard(child); }, false));
        while (child.AwaitTurn() && child.app.Stars() == route) child.Choose(ArrowHeard(child));
        // One wrong try on each route makes 1, 2, 3 and then 4 in all, and only the fourth may
        // bring the help.
        EXPECT_EQ(child.Helps(), route == 3);
    }
}

TEST(CityRoute, LeadsToThePlaceThatTheParentChose) {
    PlayWithPhone({.scene = "city_route", .right = ArrowHeard, .after_tap = [](Player& child, const std::string& op) {
                       const engine::Vec2 flag = ScreenPosition(*child.Find("goal"));
                       EXPECT_THAT(child.Find("town")->Children(), Contains(testing::Truly([&](Ref<Node> place) {
                                       // The place under the flag must also have the chosen name
                                       // in its first picture.
                                       return ScreenPosition(*place) == flag &&
                                              PicturesOn(place).front().find(op) != std::string::npos;
                                   })));
                   }});
}

}  // namespace
