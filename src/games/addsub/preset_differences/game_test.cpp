/*
 * Plays the scene alone, working out each difference from the stem on show.
 */
#include "tests/players/scripts.h"

namespace OTT_Jianyijian_1_0 {
namespace {

using namespace players;

TEST(PresetDifferences, IsPlayedBySubtracting) { PlayAlone({.scene = "preset_differences", .right = WorkOut("stem")}); }

}  // namespace
}  // namespace OTT_Jianyijian_1_0
