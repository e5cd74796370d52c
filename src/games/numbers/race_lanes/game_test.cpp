/*
 * Checks the drawn numbers, then plays races by counting on from the lane before the question
 * mark. NextCard finds that lane by its order among the lanes, LeftOfTheQuestionMark by its place
 * on the screen. The last test compares the two, so that the spoken help holds for what the child
 * sees.
 */
#include "engine/engine.h"
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Saipaozhunbei_1_0 {
namespace {

using namespace players;

Ref<Node> NextCard(Player& child) {
    const auto lanes = child.Find("lanes")->Children();
    const auto marked = std::ranges::find(lanes, "?", TextOn);
    // The lane just before the marked one already has its number; the card wanted is one higher.
    return child.OptionShowing(NumberOn(lanes.at(marked - lanes.begin() - 1)) + 1);
}

TEST(RaceLanes, TheCardsCountOnFromTheFirstLaneWithinTwenty) {
    ForManyDraws([](Random& random) {
        const auto [first, cards] = DrawRace(random);
        // A first number of at most 16 keeps the last lane, four higher, within 20.
        ASSERT_THAT(first, AllOf(Ge(1), Le(16)));
        ASSERT_THAT(cards, UnorderedElementsAre(first + 1, first + 2, first + 3, first + 4));
    });
}

TEST(RaceLanes, IsPlayedByCountingOn) { PlayAlone({.scene = "race_lanes", .right = NextCard}); }

engine::Vec2 OnScreen(Ref<Node> node) { return engine::PlacementOf(*node).to_screen(node->LocalRect().Center()); }

/// The lane plate that the child sees nearest to the left of the "?", in its row.
Ref<Node> LeftOfTheQuestionMark(Player& child) {
    const auto plates = child.Find("lanes")->Subtree();
    const auto mark = std::ranges::find_if(plates, [](Ref<Node> plate) { return TextOn(plate) == "?"; });
    if (mark == plates.end()) throw engine::Error("no lane shows a question mark");
    const engine::Vec2 at = OnScreen(*mark);
    Ref<Node> nearest;
    for (const auto& plate : plates) {
        if (plate->name != "number" || !Visible(plate)) continue;
        const engine::Vec2 there = OnScreen(plate);
        // Plates within 50 pixels in height count as the same row, and of those to the left the
        // one furthest right wins.
        if (there.x < at.x && std::abs(there.y - at.y) < 50 && (!nearest || there.x > OnScreen(nearest).x))
            nearest = plate;
    }
    if (!nearest) throw engine::Error("nothing shows to the left of the question mark");
    return nearest;
}

TEST(RaceLanes, WrongPicksAddUpOverTheLanesOfARaceAndTheHelpSaysWhereToCountOnFrom) {
    Player child("race_lanes");
    // Two wrong picks on the first open lane, one on the next and one on the third: four in one
    // race, though no lane has more than two. No help may come before the fourth.
    for (const bool rightly : {false, false, true, false, true, false}) {
        ASSERT_TRUE(child.AwaitTurn());
        ASSERT_EQ(child.Helps(), 0);
        child.Choose(child.Option([&](Ref<Node> card) { return (card == NextCard(child)) == rightly; }, false));
    }
    ASSERT_TRUE(child.AwaitTurn());
    child.Shot("8-half-filled");
    EXPECT_EQ(child.Helps(), 1);
    EXPECT_EQ(child.app.Stars(), 0);
    EXPECT_THAT(child.LastHeard("问号"), testing::HasSubstr("看看问号左边是几，再往后数一个"));
    // Following the advice, the number left of the question mark plus one, must lead to the right
    // card.
    EXPECT_EQ(NumberOn(LeftOfTheQuestionMark(child)) + 1, NumberOn(NextCard(child)));
}

}  // namespace
}  // namespace OTT_Saipaozhunbei_1_0
