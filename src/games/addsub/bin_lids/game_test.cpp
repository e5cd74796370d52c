/*
 * Plays the scene alone and with a phone, working out the board each time.
 */
#include "tests/players/scripts.h"

namespace OTT_Zizhilajixiang_1_0 {
namespace {

using namespace players;

const Game kGame = {
    .scene = "bin_lids", .right = WorkOut("sum"), .after_tap = [](Player& child, const std::string& op) {
        // `op` is the phone's name for the bin, which must occur in the picture's name.
        EXPECT_THAT(PictureOn(child.Find("bin")), testing::HasSubstr(op));
    }};

TEST(BinLids, IsPlayedByWorkingFromLeftToRight) { PlayAlone(kGame); }

TEST(BinLids, ShowsTheBinThatTheParentChose) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace OTT_Zizhilajixiang_1_0
