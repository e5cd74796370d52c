#pragma once

#include "kit/templates/questions.h"

namespace QN_Yuzhoushijianzhan_1_0 {

/// Six cards in random order: three different `clocks`, each twice.
template <class Clock>
std::vector<Clock> Deal(engine::Random& random, const std::vector<Clock>& clocks) {
    std::vector<Clock> cards;
    for (const Clock& clock : random.Sample(clocks, 3)) cards.insert(cards.end(), 2, clock);
    return random.Shuffled(cards);
}

}  // namespace QN_Yuzhoushijianzhan_1_0
