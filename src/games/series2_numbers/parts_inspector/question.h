#pragma once

#include "kit/templates/questions.h"

namespace QN_Xiaoxiaojianyanyuan_1_0 {

inline constexpr int kFullBox = 4;

/// Three full boxes and two short ones.
inline std::vector<int> DrawCounts(engine::Random& random) {
    return random.Shuffled<int>({kFullBox, kFullBox, kFullBox, random.Range(1, kFullBox), random.Range(1, kFullBox)});
}

}  // namespace QN_Xiaoxiaojianyanyuan_1_0
