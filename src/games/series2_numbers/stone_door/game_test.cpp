/*
 * Plays the game through, working out each answer from the sum on the sign.
 */
#include "tests/players/scripts.h"

namespace QN_Vozirudavechuangguan_1_0 {
namespace {

using namespace players;

TEST(StoneDoor, IsPlayedBySubtracting) { PlayAlone({.scene = "stone_door", .right = WorkOut("question")}); }

}  // namespace
}  // namespace QN_Vozirudavechuangguan_1_0
