/*
 * Plays the scene alone, working out each sum from the stem shown.
 */
#include "tests/players/scripts.h"

namespace OTT_Jiayijia_1_0 {
namespace {

using namespace players;

TEST(PresetSums, IsPlayedByAdding) { PlayAlone({.scene = "preset_sums", .right = WorkOut("stem")}); }

}  // namespace
}  // namespace OTT_Jiayijia_1_0
