/*
 * Checks the answer options for two known rows, then plays the scene by adding up the seeds in the
 * pits.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace QN_PlantTheSeed_1_0 {
namespace {

using namespace players;

TEST(SeedGroups, TheWrongTotalsAreWholePitsAway) {
    Random random;
    // Ten pits offer 9 × 2 and 8 × 2 as wrong totals, never 11 × 2.
    EXPECT_THAT(DrawOptions(random, 10, 2), UnorderedElementsAre(20, 18, 16));
    EXPECT_THAT(DrawOptions(random, 4, 5), UnorderedElementsAre(20, 15, 25));
}

TEST(SeedGroups, IsPlayedByCountingSeeds) {
    PlayAlone({.scene = "seed_groups", .right = [](Player& child) {
                   int seeds = 0;
                   for (const auto& pit : child.Find("field")->Children()) seeds += CountOn(pit->Child("picture"));
                   return child.OptionShowing(seeds);
               }});
}

}  // namespace
}  // namespace QN_PlantTheSeed_1_0
