/*
 * Checks the drawing of counts on its own, then plays the scene by counting fruit, and last pins
 * the game's place in the course.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace QN_ZhaiGuoZi_1_0 {
namespace {

using namespace players;

TEST(FruitTree, TheTreesDifferByOneOrTwo) {
    ForManyDraws([](Random& random) {
        const std::vector<int> counts = DrawCounts(random);
        ASSERT_THAT(counts, Each(AllOf(Ge(1), Le(13))));
        ASSERT_THAT(std::abs(counts[0] - counts[1]), AnyOf(1, 2));
    });
}

TEST(FruitTree, IsPlayedByCountingFruit) {
    PlayAlone({.scene = "fruit_tree", .right = [](Player& child) {
                   return child.Option(
                       [&](Ref<Node> tree) { return CountOn(tree->Child("slots")) == NumberOn(child.Find("number")); });
               }});
}

TEST(FruitTree, ComesWithTheTeensRightAfterTheSeedGroups) {
    Player child("fruit_tree");
    const std::vector<std::vector<std::string>> course = child.app.Course();
    const std::vector<int> place = child.app.Location();
    ASSERT_EQ(place.size(), 2);
    // Units are stored from 0, so the thirteenth has index 12.
    EXPECT_EQ(place[0] + 1, 13) << "the unit that counts from 11 to 20";
    EXPECT_EQ(course.at(place[0]).at(place[1] - 1), "seed_groups");
    // Comparing addresses gives 1 for the unit the game is in and 0 for the others, so the game
    // must appear once there and nowhere else.
    for (const auto& unit : course) EXPECT_EQ(std::ranges::count(unit, "fruit_tree"), &unit == &course[place[0]]);
}

}  // namespace
}  // namespace QN_ZhaiGuoZi_1_0
