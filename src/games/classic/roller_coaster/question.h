#pragma once

#include "kit/templates/questions.h"

namespace roller_coaster {

struct Question {
    int answer, taken;
    std::vector<int> options;
};

/// A subtraction with one-digit numbers whose answer is not the one before.
inline Question DrawQuestion(engine::Random& random, int previous_answer) {
    int answer = random.Range(0, 10);
    if (answer == previous_answer) answer = answer == 9 ? 8 : answer + 1;
    return {answer, random.Range(0, 9 - answer), kit::OptionsWith(random, answer, kit::Numbers(1, 9), 3)};
}

}  // namespace roller_coaster
