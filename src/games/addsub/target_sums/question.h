/*
 * Draws a target from 2 to 20 among four sums and writes each sum as an addition that does not
 * carry.
 */
#pragma once

#include "kit/templates/questions.h"
#include "kit/templates/sums.h"

namespace OTT_Caifengmi_1_0 {

struct Question {
    int target;
    /// Four additions with four different sums.
    std::vector<std::string> options;
    int right;
};

inline Question DrawQuestion(engine::Random& random) {
    Question question{.target = random.Range(2, 21)};
    const std::vector<int> sums = kit::OptionsWith(random, question.target, kit::Numbers(2, 20), 4);
    for (int sum : sums) question.options.push_back(kit::SplitWithoutCarrying(random, sum).Text());
    // The options keep the order of sums: target 9 in 12, 9, 5, 17 gives 1.
    question.right = kit::IndexOf(sums, question.target);
    return question;
}

}  // namespace OTT_Caifengmi_1_0
