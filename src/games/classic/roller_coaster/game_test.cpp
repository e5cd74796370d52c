/*
 * Checks many draws for repeated answers and for numbers beyond one digit, then plays the scene.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace roller_coaster {
namespace {

using namespace players;

TEST(RollerCoaster, NoAnswerComesTwiceInARow) {
    // No answer is -1, so the first draw is free.
    int previous = -1;
    ForManyDraws([&](Random& random) {
        const Question q = DrawQuestion(random, previous);
        // Compares with the last answer while storing this one.
        ASSERT_NE(q.answer, std::exchange(previous, q.answer));
        ASSERT_TRUE(q.taken >= 0 && q.answer + q.taken <= 9);
        ASSERT_TRUE(OffersOnce(q.options, q.answer, 3, 0, 9));
    });
}

TEST(RollerCoaster, IsPlayedBySubtracting) { PlayAlone({.scene = "roller_coaster", .right = WorkOut("question")}); }

}  // namespace
}  // namespace roller_coaster
