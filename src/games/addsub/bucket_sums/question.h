/*
 * Splits a given sum into two numbers and draws four options that go with it.
 */
#pragma once

#include "kit/templates/questions.h"
#include "kit/templates/sums.h"

namespace OTT_Bangmangzhaoshuitong_1_0 {

struct Question {
    kit::Addition addition;
    std::vector<int> options;
};

inline Question DrawQuestion(engine::Random& random, int sum) {
    // Range leaves out its end, so sum + 1 also allows the sum itself: 5 runs from 0+5 to 5+0.
    const int first = random.Range(0, sum + 1);
    return {{first, sum - first}, kit::OptionsWith(random, sum, kit::Numbers(0, 9), 4)};
}

}  // namespace OTT_Bangmangzhaoshuitong_1_0
