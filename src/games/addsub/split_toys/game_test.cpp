/*
 * Checks that the pool is complete and free of repeats and that each split has a proper set of
 * options, then plays the scene by subtraction.
 */
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_FenXiangWanJu_1_0 {
namespace {

using namespace players;

TEST(SplitToys, ThePoolHoldsEverySplitOnceAndEachCanBeAnswered) {
    Random random;
    std::set<std::pair<int, int>> seen;
    for (const Split& split : DrawPool(random)) {
        // emplace reports false for a pair that is already there, which exposes a repeated split.
        EXPECT_TRUE(seen.emplace(split.total, split.left).second);
        EXPECT_TRUE(OffersOnce(DrawCandidates(random, split), split.total - split.left, 3, 1, 9));
    }
    // A total has one split fewer than its size, so 2 to 10 give 1 + 2 + ... + 9 = 45.
    EXPECT_EQ(seen.size(), 45);
}

TEST(SplitToys, IsPlayedByCountingBlocks) {
    PlayAlone({.scene = "split_toys", .help = Help::EveryFourth, .right = [](Player& child) {
                   const int missing = NumberOn(child.Find("total")) - CountOn(child.Find("left"));
                   return child.Option([&](Ref<Node> option) { return CountOn(option) == missing; });
               }});
}

}  // namespace
}  // namespace OTT_FenXiangWanJu_1_0
