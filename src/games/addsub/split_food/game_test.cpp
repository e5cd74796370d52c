/*
 * Checks many drawn questions against the limits of the plates and the options, then plays the
 * scene by working out the covered part from what is visible.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Fenxiangshiwu_1_0 {
namespace {

using namespace players;

TEST(SplitFood, BothPartsHoldSomethingAndTheCoveredOneIsOffered) {
    ForManyDraws([](Random& random) {
        const Question q = DrawQuestion(random);
        ASSERT_TRUE(q.parts[0] >= 1 && q.parts[1] >= 1 && q.parts[0] + q.parts[1] == q.whole && q.whole <= 5);
        ASSERT_TRUE(OffersOnce(q.options, q.parts[q.covered], 3, 1, 5));
    });
}

TEST(SplitFood, IsPlayedByCountingBiscuits) {
    PlayAlone({.scene = "split_food", .right = [](Player& child) {
                   // The covered plate shows no biscuits, so this is the open part alone. With 5
                   // on top and 2 seen, the option with 3 is right.
                   const int seen = CountOn(child.Find("left/food")) + CountOn(child.Find("right/food"));
                   const int hidden = CountOn(child.Find("whole/food")) - seen;
                   return child.Option([&](Ref<Node> option) { return CountOn(option) == hidden; });
               }});
}

}  // namespace
}  // namespace OTT_Fenxiangshiwu_1_0
