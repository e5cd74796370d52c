#pragma once

#include "kit/templates/questions.h"

namespace QN_ZhaiGuoZi_1_0 {

inline constexpr int kMostFruit = 13;

/// The fruit on the left tree and on the right: never the same, and at most two apart.
inline std::vector<int> DrawCounts(engine::Random& random) {
    const int a = random.Range(1, kMostFruit + 1), d = random.Range(-2, 3);
    const int b = a + (d != 0 ? d : a >= 7 ? -2 : 2);
    if (b < 1) return {a, a == 1 ? 2 : 1};
    if (b > kMostFruit) return {a, a == kMostFruit ? kMostFruit - 1 : kMostFruit};
    return {a, b};
}

}  // namespace QN_ZhaiGuoZi_1_0
