/*
 * Plays the whole game by parity: 7 leaves a remainder and picks 单, 4 leaves none and picks 双.
 */
#include "tests/players/scripts.h"

namespace QN_TakeTheLift_1_0 {
namespace {

using namespace players;

TEST(OddEvenLifts, IsPlayedByTellingOddFromEven) {
    PlayAlone({.scene = "odd_even_lifts", .right = [](Player& child) {
                   return child.OptionShowing(NumberOn(child.Find("number")) % 2 ? "单" : "双");
               }});
}

}  // namespace
}  // namespace QN_TakeTheLift_1_0
