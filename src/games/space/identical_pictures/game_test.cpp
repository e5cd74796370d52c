/*
 * Plays the scene by matching the picture in the bubble to a card, and notes each picture asked
 * for.
 */
#include <set>

#include "tests/players/scripts.h"

namespace OTT_Yanlidabipin_1_0 {
namespace {

using namespace players;

TEST(IdenticalPictures, FiveDifferentFishAreEachFoundOnOneCard) {
    std::set<std::string> asked;
    PlayAlone({.scene = "identical_pictures", .right = [&](Player& child) {
                   const std::string wanted = PictureOn(child.Find("bubble"));
                   asked.insert(wanted);
                   return child.Option([&](Ref<Node> card) { return PictureOn(card->Child("picture")) == wanted; });
               }});
    // The set drops repeats, so five entries mean that five different pictures were asked for.
    EXPECT_EQ(asked.size(), 5);
}

}  // namespace
}  // namespace OTT_Yanlidabipin_1_0
