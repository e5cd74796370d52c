/*
 * Plays the gem scene by finding the recess that glows and tapping the gem of the same shape.
 */
#include "tests/players/scripts.h"

namespace QN_Baoshimizhen_1_0 {
namespace {

using namespace players;

TEST(GemOutlines, IsPlayedByMatchingTheGlowingOutline) {
    PlayAlone({.scene = "gem_outlines", .right = [](Player& child) {
                   std::string shape;
                   for (const auto& recess : child.Find("recesses")->Children()) {
                       const std::string hole = PictureOn(recess->Child("hole"));
                       // Keeps the text up to and including the first comma: "a, b" gives "a,".
                       // Without a comma, npos + 1 is 0 and the empty shape matches every gem.
                       if (Visible(recess->Child("glow"))) shape = hole.substr(0, hole.find(',') + 1);
                   }
                   return child.Option([&](Ref<Node> gem) { return PictureOn(gem).find(shape) != std::string::npos; });
               }});
}

}  // namespace
}  // namespace QN_Baoshimizhen_1_0
