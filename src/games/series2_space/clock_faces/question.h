/*
 * Draws five different hours for a round, and three clocks to choose from for one hour.
 */
#pragma once

#include "kit/templates/questions.h"

namespace QN_Xiuguandao_1_0 {

inline std::vector<int> DrawHours(engine::Random& random) { return random.Sample(kit::Numbers(1, 12), 5); }

inline std::vector<int> DrawClocks(engine::Random& random, int hour) {
    return kit::OptionsWith(random, hour, kit::Numbers(1, 12), 3);
}

}  // namespace QN_Xiuguandao_1_0
