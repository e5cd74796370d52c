/*
 * Checks the five totals and the question drawn for one of them, then plays the scene by counting
 * the apples in both heaps and picking the picture with as many.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Bangmangzhaoshiwu_1_0 {
namespace {

using namespace players;

TEST(PictureSums, EveryTotalIsSplitInTwoAndOfferedOnce) {
    ForManyDraws([](Random& random) {
        const std::vector<int> totals = DrawTotals(random);
        // Totals from 2 to 5 make only four questions, so 5 comes twice to fill the fifth.
        ASSERT_THAT(totals, UnorderedElementsAre(2, 3, 4, 5, 5));
        const Question q = DrawQuestion(random, totals[0]);
        ASSERT_TRUE(q.first >= 1 && q.second >= 1 && q.first + q.second == totals[0]);
        ASSERT_TRUE(OffersOnce(q.options, totals[0], 3, 1, 5));
    });
}

TEST(PictureSums, IsPlayedByCountingApples) {
    PlayAlone({.scene = "picture_sums", .right = [](Player& child) {
                   const int total = CountOn(child.Find("first")) + CountOn(child.Find("second"));
                   return child.Option([&](Ref<Node> option) { return CountOn(option) == total; });
               }});
}

}  // namespace
}  // namespace OTT_Bangmangzhaoshiwu_1_0
