/*
 * Plays the ice-cream scenes by counting layers from the end that the voice names, alone and with
 * a phone. CountFrom finds the layer, and also fails the test if the voice names an end outside
 * its list.
 */
#include "games/series2_space/ordinal_player.h"

namespace QN_Bingjilinfanmaiji_1_0 {
namespace {

using namespace players;
using ordinals::CountFrom;

TEST(IceCreamLayers, IsPlayedByCountingFromTheEndsOfItsLevel) {
    PlayAlone({.scene = "ice_cream_layers", .right = CountFrom({"上", "下"})});
    // A developer scene belongs to no lesson, so it has no help.
    PlayAlone({.scene = "IceCreamLevel1", .help = Help::Never, .right = CountFrom({"下"})});
    PlayAlone({.scene = "IceCreamLevel2", .help = Help::Never, .right = CountFrom({"上"})});
}

TEST(IceCreamLayers, AsksWhatTheParentChoseAtEveryLevel) {
    for (const char* scene : {"ice_cream_layers", "IceCreamLevel1", "IceCreamLevel2"}) {
        PlayWithPhone(
            {.scene = scene, .right = CountFrom({"上", "下"}), .after_tap = [](Player& child, const std::string& op) {
                 const std::string asked = child.LastHeard("第");
                 EXPECT_EQ(NumbersIn(asked), NumbersIn(op));
                 // The numeral alone is not enough: the second from the top and the second from
                 // the bottom are different layers.
                 EXPECT_EQ(asked.starts_with("从上"), op.starts_with("从上"));
             }});
    }
}

}  // namespace
}  // namespace QN_Bingjilinfanmaiji_1_0
