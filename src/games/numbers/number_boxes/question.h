/*
 * Draws three box numbers from 1 to 20, the asked one among them.
 */
#pragma once

#include "kit/templates/questions.h"

namespace OTT_Banyungong_1_0 {

inline std::vector<int> BoxNumbers() { return kit::Numbers(1, 20); }

inline std::vector<int> DrawBoxes(engine::Random& random, int asked) {
    return kit::OptionsWith(random, asked, BoxNumbers(), 3);
}

}  // namespace OTT_Banyungong_1_0
