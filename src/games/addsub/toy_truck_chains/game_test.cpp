/*
 * Plays the scene alone, with each answer worked out from the text of "chain".
 */
#include "tests/players/scripts.h"

namespace OTT_Shuziwanjuche_1_0 {
namespace {

using namespace players;

TEST(ToyTruckChains, IsPlayedByWorkingFromLeftToRight) {
    PlayAlone({.scene = "toy_truck_chains", .right = WorkOut("chain")});
}

}  // namespace
}  // namespace OTT_Shuziwanjuche_1_0
