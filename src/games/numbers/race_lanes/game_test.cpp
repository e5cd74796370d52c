#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Saipaozhunbei_1_0 {
namespace {

using namespace players;

Ref<Node> NextCard(Player& child) {
    const auto lanes = child.Find("lanes")->Children();
    const auto marked = std::ranges::find(lanes, "?", TextOn);
    return child.OptionShowing(NumberOn(lanes.at(marked - lanes.begin() - 1)) + 1);
}

TEST(RaceLanes, TheCardsCountOnFromTheFirstLaneWithinTwenty) {
    ForManyDraws([](Random& random) {
        const auto [first, cards] = DrawRace(random);
        ASSERT_THAT(first, AllOf(Ge(1), Le(16)));
        ASSERT_THAT(cards, UnorderedElementsAre(first + 1, first + 2, first + 3, first + 4));
    });
}

TEST(RaceLanes, IsPlayedByCountingOn) { PlayAlone({.scene = "race_lanes", .right = NextCard}); }

TEST(RaceLanes, WrongPicksAddUpOverTheLanesOfARace) {
    Player child("race_lanes");
    for (const bool rightly : {false, false, true, false, true, false}) {
        ASSERT_TRUE(child.AwaitTurn());
        ASSERT_EQ(child.Helps(), 0);
        child.Choose(child.Option([&](Ref<Node> card) { return (card == NextCard(child)) == rightly; }, false));
    }
    ASSERT_TRUE(child.AwaitTurn());
    child.Shot("8-half-filled");
    EXPECT_EQ(child.Helps(), 1);
    EXPECT_EQ(child.app.Stars(), 0);
}

}  // namespace
}  // namespace OTT_Saipaozhunbei_1_0
