#pragma once

#include "kit/templates/questions.h"

namespace OTT_Tiaoyitiao_1_0 {

struct Data {
    int minuend, answer;
    std::vector<int> options;
};

/// A subtraction that never borrows across ten.
inline Data DrawQuestion(engine::Random& random) {
    const int minuend = random.Range(0, 21);
    const int answer = random.Range(minuend < 10 ? 0 : 10, minuend + 1);
    return {minuend, answer, kit::OptionsWith(random, answer, kit::Numbers(0, 19), 3)};
}

}  // namespace OTT_Tiaoyitiao_1_0
