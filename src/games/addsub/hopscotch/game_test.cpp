/*
 * Follows chains of drawn moves to see that each starts where the last ended, then plays the scene
 * by reading the square under the mascot and the sum on the board.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Pimotiaofangzi_1_0 {
namespace {

using namespace players;

// The signed move: "2+1=" gives 3 and "3-1=" gives -2, a subtraction going back by its result.
int Hops(const std::string& sum) { return sum.find('+') != sum.npos ? ValueOf(sum) : -ValueOf(sum); }

TEST(Hopscotch, EveryWalkFollowsItsSumsAndStaysOnTheSquares) {
    ForManyDraws([](Random& random) {
        for (int square = 0, moves = 0; moves < 5; ++moves) {
            const Data move = DrawMove(random, square);
            ASSERT_EQ(ValueOf(move.op), move.answer);
            ASSERT_THAT(move.answer, AllOf(Ge(1), Le(5)));
            square += Hops(move.op);
            // The bare square is an equality matcher, so the end must match the position added up
            // here.
            ASSERT_THAT(move.end, AllOf(square, Ge(0), Le(9)));
        }
    });
}

TEST(Hopscotch, IsPlayedByCountingOnFromWherePimoStands) {
    PlayAlone({.scene = "hopscotch", .right = [](Player& child) {
                   const float x = child.Find("mascot")->WorldPosition().x;
                   // Finds the square by horizontal distance, as the mascot is not itself an
                   // option.
                   const Ref<Node> underfoot =
                       child.Option([&](Ref<Node> square) { return std::abs(square->WorldPosition().x - x) < 0.1f; });
                   return child.OptionShowing(NumberOn(underfoot) + Hops(TextOn(child.Find("board"))));
               }});
}

}  // namespace
}  // namespace OTT_Pimotiaofangzi_1_0
