/*
 * Checks the drawn subtractions over many draws, then plays the scene by working out the text of
 * "question".
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Tiaoyitiao_1_0 {
namespace {

using namespace players;

TEST(SubtractTwenty, NoQuestionBorrowsAcrossTen) {
    ForManyDraws([](Random& random) {
        const Data q = DrawQuestion(random);
        // With minuend 14, an answer of 11 passes and 8 fails.
        ASSERT_TRUE(q.answer <= q.minuend && (q.minuend < 10 || q.answer >= 10));
        ASSERT_TRUE(OffersOnce(q.options, q.answer, 3, 0, 20));
    });
}

TEST(SubtractTwenty, IsPlayedByWorkingOutTheBoard) {
    PlayAlone({.scene = "subtract_twenty", .right = WorkOut("question")});
}

}  // namespace
}  // namespace OTT_Tiaoyitiao_1_0
