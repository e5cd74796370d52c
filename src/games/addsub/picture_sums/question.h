/*
 * Draws the round's totals, then splits each into two heaps with three pictures to choose from.
 */
#pragma once

#include "kit/templates/questions.h"

namespace OTT_Bangmangzhaoshiwu_1_0 {

struct Question {
    int first, second;
    std::vector<int> options;
};

inline std::vector<int> DrawTotals(engine::Random& random) { return random.Shuffled<int>({2, 3, 4, 5, 5}); }

inline Question DrawQuestion(engine::Random& random, int total) {
    // Stops short of total, so neither heap is empty; total must be at least 2.
    const int first = random.Range(1, total);
    return {first, total - first, kit::OptionsWith(random, total, kit::Numbers(1, 5), 3)};
}

}  // namespace OTT_Bangmangzhaoshiwu_1_0
