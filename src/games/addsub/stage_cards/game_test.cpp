#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_DaWuTai_1_0 {
namespace {

using namespace players;

TEST(StageCards, NineSetsHoldEveryAdditionOnceEachWithItsCard) {
    Random random;
    std::vector<Addends> pool = DrawPool(random);
    std::set<std::pair<int, int>> seen;
    for (int set = 0; set < 9; ++set) {
        for (const StageCard& card : DealSet(random, pool)) {
            EXPECT_LE(card.pair.a + card.pair.b, 10);
            EXPECT_EQ(std::ranges::count(card.cands, card.pair), 1);
            seen.emplace(card.pair.a, card.pair.b);
        }
    }
    EXPECT_EQ(seen.size(), 45);
}

Ref<Node> InTheSpotlight(Player& child) {
    for (const auto& slot : child.Find("slots")->Children()) {
        if (Visible(slot->Child("spotlight"))) return slot;
    }
    throw engine::Error("no slot is lit");
}

Ref<Node> RightCard(Player& child) {
    const std::vector<int> terms = NumbersIn(TextOn(InTheSpotlight(child)));
    return child.OptionShowing(fmt::format("{}+{}={}", terms.at(0), terms.at(1), terms[0] + terms[1]));
}

const Game kGame = {.scene = "stage_cards", .help = Help::EveryFourth, .right = RightCard};

TEST(StageCards, IsPlayedByFindingTheLitAddition) { PlayAlone(kGame); }

TEST(StageCards, IsPlayedWithAParentLookingOn) { PlayWithPhone(kGame); }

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
