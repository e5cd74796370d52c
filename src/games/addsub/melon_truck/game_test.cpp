/*
 * Plays the scene alone, picking the melon that answers the question shown.
 */
#include "tests/players/scripts.h"

namespace OTT_Zhaixigua_1_0 {
namespace {

using namespace players;

TEST(MelonTruck, IsPlayedByAdding) { PlayAlone({.scene = "melon_truck", .right = WorkOut("question")}); }

}  // namespace
}  // namespace OTT_Zhaixigua_1_0
