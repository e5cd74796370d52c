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

}  // namespace
}  // namespace QN_ZhaiGuoZi_1_0
