/*
 * Draws many random rows and checks them directly, then plays the scenes by counting from an end
 * of the row, and last presses the level buttons in turn. CountFrom finds the right dish
 * throughout: PlayAlone calls it for each scene, and the last test calls it by hand so that it can
 * follow the dish to the tray.
 */
#include "games/series2_space/ordinal_player.h"
#include "question.h"

namespace QN_Zizhucanting_1_0 {
namespace {

using namespace players;
using ordinals::CountFrom;

TEST(RestaurantDishes, TheAskedDishStandsAtItsPlaceAmongOthers) {
    ForManyDraws([](Random& random) {
        const int dish = random.Range(0, 8), place = random.Range(0, 5);
        const std::vector<int> row = DrawRow(random, 8, dish, place);
        ASSERT_TRUE(OffersOnce(row, dish, 5, 0, 7));
        ASSERT_EQ(row[place], dish);
    });
}

TEST(RestaurantDishes, IsPlayedByCountingFromTheEndsOfItsLevel) {
    PlayAlone({.scene = "restaurant_dishes", .right = CountFrom({"左", "右"})});
    // A developer scene belongs to no lesson, so it has no help.
    PlayAlone({.scene = "RestaurantLevel1", .help = Help::Never, .right = CountFrom({"左"})});
    PlayAlone({.scene = "RestaurantLevel2", .help = Help::Never, .right = CountFrom({"右"})});
}

TEST(RestaurantDishes, TheLevelButtonsStartOverWithAnEmptyTray) {
    // The ends on which counting may start show which level a button led to. From
    // RestaurantLevel1, "harder" gives the right end alone, "restart" keeps it, and "harder" after
    // "level3" still allows both ends.
    const std::pair<std::string, std::vector<std::string>> presses[] = {{"harder", {"右"}},
                                                                        {"restart", {"右"}},
                                                                        {"level3", {"左", "右"}},
                                                                        {"harder", {"左", "右"}},
                                                                        {"level1", {"左"}}};
    Player child("RestaurantLevel1");
    ASSERT_TRUE(child.AwaitTurn());
    for (const auto& [button, ends] : presses) {
        child.Choose(child.Find(button));
        ASSERT_TRUE(child.AwaitTurn());
        EXPECT_EQ(child.app.Stars(), 0) << button;

        const Ref<Node> dish = CountFrom(ends)(child);
        // Read before the tap, to be compared with the tray afterwards.
        const std::string picture = PictureOn(dish);
        child.Choose(dish);
        ASSERT_TRUE(child.AwaitTurn());
        EXPECT_EQ(PictureOn(child.Find("tray/0")), picture) << button;
        // One dish has been served since the button, so a second would be left from the level
        // before.
        EXPECT_FALSE(Visible(child.Find("tray/1/picture"))) << button;
    }
}

}  // namespace
}  // namespace QN_Zizhucanting_1_0
