#pragma once

#include <array>

#include "kit/templates/questions.h"

namespace OTT_ShangChe_1_0 {

/// Seats 0 to 2 are the upper deck, 3 to 5 the lower.
using Taken = std::array<bool, 6>;
inline constexpr int kFirstPassenger = 4;

struct Quest {
    /// The seat to fill, and the neighbour by which the voice describes it.
    int seat, reference;
};
inline constexpr std::array<Quest, 5> _quests{{{5, 4}, {3, 4}, {2, 5}, {0, 3}, {1, 4}}};

/// A row of `_quests` whose seat is free and whose neighbour is already on board.
inline int DrawQuest(engine::Random& random, const Taken& taken) {
    std::vector<int> rows = kit::Numbers(0, _quests.size() - 1);
    std::erase_if(rows, [&](int row) { return taken[_quests[row].seat] || !taken[_quests[row].reference]; });
    return random.Pick(rows);
}

}  // namespace OTT_ShangChe_1_0
