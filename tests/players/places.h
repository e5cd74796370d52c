// Following a spoken clue, such as "the cat lives to the left of the dog".
#pragma once

#include "tests/players/player.h"

namespace players {

/// The option next to the animal that `clue` names last, on the side that it names. The animals and the options are
/// in the children of the node `group`. Throws unless that animal can be seen and exactly one option fits.
Ref<Node> OptionBeside(Player& child, const std::string& group, const std::string& clue);

}  // namespace players
