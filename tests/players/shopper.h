// How a child reads the question of a shop game.
#pragma once

#include "tests/players/player.h"

namespace players {

/// The goods whose price is what the wallet holds.
inline Ref<Node> ExactlyAffordable(Player& child) {
    int total = 0;
    for (const std::string& cash : PicturesOn(child.Find("money"))) total += NumbersIn(cash).at(0);
    return child.OptionShowing(std::to_string(total) + "元");
}

}  // namespace players
