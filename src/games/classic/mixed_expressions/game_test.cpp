/*
 * Plays the scene through, choosing on each turn the card whose expression has the value shown on
 * the target.
 */
#include "tests/players/scripts.h"

using namespace players;

TEST(MixedExpressions, IsPlayedByWorkingOutEachCard) {
    PlayAlone({.scene = "mixed_expressions", .right = [](Player& child) {
                   return child.Option(
                       [&](Ref<Node> card) { return ValueOf(TextOn(card)) == NumberOn(child.Find("target")); });
               }});
}
