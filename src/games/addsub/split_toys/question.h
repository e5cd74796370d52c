/*
 * Builds the shuffled pool of splits and the three options for one of them.
 */
#pragma once

#include "kit/templates/questions.h"

namespace OTT_FenXiangWanJu_1_0 {

// The largest part there can be: 10 split into 1 and 9.
inline constexpr int kMostInATray = 9;

struct Split {
    int total, left;

    int Right() const { return total - left; }
};

/// Every split of 2 to 10, in random order.
inline std::vector<Split> DrawPool(engine::Random& random) {
    std::vector<Split> pool;
    for (int total = 2; total <= 10; ++total) {
        // Both sides get at least one block. A total of 4 gives 1 and 3, 2 and 2, 3 and 1, so
        // mirrored splits count separately.
        for (int left = 1; left < total; ++left) pool.push_back({total, left});
    }
    return random.Shuffled(std::move(pool));
}

inline std::vector<int> DrawCandidates(engine::Random& random, Split split) {
    return kit::OptionsWith(random, split.Right(), kit::Numbers(1, kMostInATray), 3);
}

}  // namespace OTT_FenXiangWanJu_1_0
