/*
 * Checks the dealing over many random draws, then plays the scene alone, with a phone joined, and
 * with a parent who picks the slot. The scripted child reads the addition in the lit slot and
 * finds the card with the same terms, so these games also show that the spotlight and the right
 * card agree.
 */
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_DaWuTai_1_0 {
namespace {

using namespace players;

// Compares without regard to order: 2 + 7 matches 7 + 2 but not 3 + 6, though the sums are equal.
bool SameAddends(Addends x, Addends y) { return std::minmax(x.a, x.b) == std::minmax(y.a, y.b); }

TEST(StageCards, NineSetsHoldEveryAdditionOnceEachWithOneCardOfItsAddends) {
    bool same_sum_offered = false;
    ForManyDraws([&](Random& random) {
        std::vector<Addends> pool = DrawPool(random);
        std::set<std::pair<int, int>> seen;
        // Nine sets of five take the pool of 45 round exactly once.
        for (int set = 0; set < 9; ++set) {
            for (const StageCard& card : DealSet(random, pool)) {
                const auto [a, b] = card.pair;
                ASSERT_LE(a + b, 10);
                ASSERT_EQ(card.cands.size(), 3);
                ASSERT_EQ(std::ranges::count(card.cands, card.pair), 1) << a << " + " << b;
                // Its pair turned round would be right as well.
                ASSERT_EQ(std::ranges::count_if(card.cands, [&](Addends c) { return SameAddends(c, card.pair); }), 1)
                    << a << " + " << b;
                for (const Addends other : card.cands) {
                    ASSERT_EQ(std::ranges::count(card.cands, other), 1);
                    // Gathered over all draws, since a single set need not hold a card with the
                    // same sum.
                    same_sum_offered |= other != card.pair && other.a + other.b == a + b;
                }
                // Ordered pairs, so 2 + 7 and 7 + 2 count as two additions.
                seen.emplace(a, b);
            }
        }
        ASSERT_EQ(seen.size(), 45);
    });
    EXPECT_TRUE(same_sum_offered) << "only the addends decide, so another card may have the same sum";
}

Ref<Node> InTheSpotlight(Player& child) {
    for (const auto& slot : child.Find("slots")->Children()) {
        if (Visible(slot->Child("spotlight"))) return slot;
    }
    throw engine::Error("no slot is lit");
}

// A lit "3 + 4 = " gives the terms 3 and 4, and the card wanted shows 3+4=7.
Ref<Node> RightCard(Player& child) {
    const std::vector<int> terms = NumbersIn(TextOn(InTheSpotlight(child)));
    return child.OptionShowing(fmt::format("{}+{}={}", terms.at(0), terms.at(1), terms[0] + terms[1]));
}

const Game kGame = {.scene = "stage_cards", .help = Help::EveryFourth, .right = RightCard};

TEST(StageCards, IsPlayedByFindingTheLitAddition) { PlayAlone(kGame); }

TEST(StageCards, IsPlayedWithAParentLookingOn) { PlayWithPhone(kGame); }

// Tapping 3 moves the light without dealing again. Once that slot is solved it leaves the phone's
// list, and a second tap on 3 changes nothing: the light stays on slot 0, the first unsolved.
TEST(StageCards, TheParentMovesTheSpotlightAmongTheUnsolvedCards) {
    Player child(kGame.scene);
    ASSERT_TRUE(child.AwaitTurn());
    ASSERT_NO_FATAL_FAILURE(Pair(child));
    const std::string dealt = TextOn(child.Find("slots"));
    child.phone.Tap("3");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(TextOn(child.Find("slots")), dealt);
    EXPECT_EQ(InTheSpotlight(child)->Index(), 3);

    child.Choose(RightCard(child));
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_THAT(child.phone.Ops(), ElementsAre("0", "1", "2", "4"));
    child.phone.Tap("3");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(InTheSpotlight(child)->Index(), 0);
}

}  // namespace
}  // namespace OTT_DaWuTai_1_0
