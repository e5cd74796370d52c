/*
 * Checks the drawn questions, then plays the scene through one script for a lone child and for a
 * child with a parent. The script's helpers read the middle number from its house and work out the
 * neighbours from that. Its phone part also checks that a second tap by the parent changes
 * nothing.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Menpai_1_0 {
namespace {

using namespace players;

TEST(HouseNumbers, BothNeighboursAreOfferedAndNoNumberComesBackWithinSix) {
    // Both outlive the single draw: recent is DrawQuestion's own memory, while asked is an
    // independent record to check it against.
    std::vector<int> recent, asked;
    ForManyDraws([&](Random& random) {
        const Question q = DrawQuestion(random, recent);
        ASSERT_TRUE(OffersOnce(q.cards, q.middle - 1, 4, 1, 10));
        ASSERT_THAT(q.cards, Contains(q.middle + 1));
        ASSERT_THAT(asked, Not(Contains(q.middle)));
        asked.push_back(q.middle);
        // Keeps the last five middles, so a number may return on the sixth question after it at
        // the earliest.
        if (asked.size() > 5) asked.erase(asked.begin());
    });
}

int Middle(Player& child) { return NumberOn(child.Find("houses/1")); }

/// The neighbour that is still missing: the smaller one first.
Ref<Node> Neighbour(Player& child) {
    const int middle = Middle(child);
    // If the parent hung the larger number on the left, this is false and the smaller one is
    // rightly still wanted.
    const bool smaller_hangs = TextOn(child.Find("houses/0")) == std::to_string(middle - 1);
    return child.OptionShowing(smaller_hangs ? middle + 1 : middle - 1);
}

void HangOneWrongNumber(Player& child) {
    const int middle = Middle(child);
    child.Choose(Neighbour(child));
    child.AwaitTurn();
    EXPECT_EQ(child.Options().size(), 3) << "a card can be used twice";
    // The smaller neighbour already hangs, so every card but the larger one spoils the pair.
    child.Choose(child.Option([&](Ref<Node> card) { return NumberOn(card) != middle + 1; }, false));
}

// The parent hangs the larger neighbour first, which counts as well.
const Game kGame = {.scene = "house_numbers",
                    .help = Help::EveryFourth,
                    .right = Neighbour,
                    .miss = HangOneWrongNumber,
                    .tap = [](Player& child) { return std::to_string(Middle(child) + 1); },
                    .after_tap =
                        [](Player& child, const std::string& op) {
                            // With 5 in the middle, 6 hangs on the left, and this tap on 4 must
                            // not reach the right plate.
                            child.phone.Tap(std::to_string(Middle(child) - 1));
                            child.app.Step(1);
                            EXPECT_EQ(TextOn(child.Find("houses/0")), op);
                            EXPECT_EQ(TextOn(child.Find("houses/2")), "") << "the parent took the child's turn";
                        }};

TEST(HouseNumbers, IsPlayedByHangingBothNeighbours) { PlayAlone(kGame); }

TEST(HouseNumbers, TheParentFillsTheLeftPlateOnly) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace OTT_Menpai_1_0
