/*
 * Checks the mix of full and short boxes over many draws, then plays the scene by counting toys.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace QN_Xiaoxiaojianyanyuan_1_0 {
namespace {

using namespace players;

TEST(PartsInspector, ThreeBoxesAreFullAndTwoAreShort) {
    // Short means 1 to 3, and the order is left open because the counts are shuffled.
    const auto is_short = AllOf(Ge(1), Le(3));
    ForManyDraws(
        [&](Random& random) { ASSERT_THAT(DrawCounts(random), UnorderedElementsAre(4, 4, 4, is_short, is_short)); });
}

TEST(PartsInspector, IsPlayedByCountingToys) {
    PlayAlone({.scene = "parts_inspector",
               .right = [](Player& child) { return child.OptionShowing(CountOn(child.Find("parts"))); }});
}

}  // namespace
}  // namespace QN_Xiaoxiaojianyanyuan_1_0
