/*
 * Plays the harvest scene alone and with a phone, each time tapping the plot whose text has the
 * value shown on the sickle.
 */
#include "tests/players/scripts.h"

namespace QN_Shougemaizi_1_0 {
namespace {

using namespace players;

const Game kGame = {
    .scene = "teen_harvest",
    .right =
        [](Player& child) {
            // Reads the sickle on each call, so one kGame serves both tests.
            return child.Option(
                [&](Ref<Node> plot) { return ValueOf(TextOn(plot)) == NumberOn(child.Find("sickle")); });
        },
    .after_tap = [](Player& child, const std::string& op) { EXPECT_EQ(TextOn(child.Find("sickle")), op); }};

TEST(TeenHarvest, IsPlayedByAddingUpEachPlot) { PlayAlone(kGame); }

TEST(TeenHarvest, PutsTheParentsNumberOnTheSickle) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace QN_Shougemaizi_1_0
