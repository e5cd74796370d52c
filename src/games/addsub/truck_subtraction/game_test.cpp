/*
 * Plays the scene by working out the label, alone and with a phone.
 */
#include "tests/players/scripts.h"

namespace OTT_Yunshidazhan_1_0 {
namespace {

using namespace players;

const Game kGame = {
    .scene = "truck_subtraction", .right = WorkOut("sum"), .after_tap = [](Player& child, const std::string& op) {
        // After a tap on 7 the sum must be worth 7, as 9-2 is.
        EXPECT_EQ(ValueOf(TextOn(child.Find("sum"))), std::stoi(op));
    }};

TEST(TruckSubtraction, IsPlayedBySubtracting) { PlayAlone(kGame); }

TEST(TruckSubtraction, AsksForTheDifferenceThatTheParentChose) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace OTT_Yunshidazhan_1_0
