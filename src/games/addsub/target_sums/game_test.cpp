/*
 * Plays the scene by adding up the text on each flower and choosing the one that equals the number
 * on "target".
 */
#include "tests/players/scripts.h"

namespace OTT_Caifengmi_1_0 {
namespace {

using namespace players;

TEST(TargetSums, IsPlayedByAddingUpEachFlower) {
    PlayAlone({.scene = "target_sums", .right = [](Player& child) {
                   return child.Option(
                       [&](Ref<Node> flower) { return ValueOf(TextOn(flower)) == NumberOn(child.Find("target")); });
               }});
}

}  // namespace
}  // namespace OTT_Caifengmi_1_0
