#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Caifengmi_1_0 {
namespace {

using namespace players;

TEST(TargetSums, ExactlyOneAdditionMakesTheTarget) {
    ForManyDraws([](Random& random) {
        const Question q = DrawQuestion(random);
        std::vector<int> sums;
        for (const std::string& option : q.options) sums.push_back(ValueOf(option));
        ASSERT_TRUE(OffersOnce(sums, q.target, 4, 2, 20));
        ASSERT_EQ(sums[q.right], q.target);
    });
}

TEST(TargetSums, IsPlayedByAddingUpEachFlower) {
    PlayAlone({.scene = "target_sums", .right = [](Player& child) {
                   return child.Option(
                       [&](Ref<Node> flower) { return ValueOf(TextOn(flower)) == NumberOn(child.Find("target")); });
               }});
}

}  // namespace
}  // namespace OTT_Caifengmi_1_0
