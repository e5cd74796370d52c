/*
 * Checks additions drawn for many random sums, then plays the scene by adding.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Bangmangzhaoshuitong_1_0 {
namespace {

using namespace players;

TEST(BucketSums, EverySumIsTrueAndOfferedOnce) {
    ForManyDraws([](Random& random) {
        // 1 to 9, the sums that the game asks for.
        const int sum = random.Range(1, 10);
        const Question q = DrawQuestion(random, sum);
        // A first number above the sum would make the second negative, hence the separate test.
        ASSERT_TRUE(q.addition.second >= 0 && ValueOf(q.addition.Text()) == sum);
        ASSERT_TRUE(OffersOnce(q.options, sum, 4, 0, 9));
    });
}

TEST(BucketSums, IsPlayedByAdding) { PlayAlone({.scene = "bucket_sums", .right = WorkOut("question")}); }

}  // namespace
}  // namespace OTT_Bangmangzhaoshuitong_1_0
