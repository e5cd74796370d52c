#pragma once

#include <fmt/core.h>

#include "kit/templates/questions.h"

namespace OTT_Pimotiaofangzi_1_0 {

/// One move: forward for an addition and back for a subtraction, by as many squares as it comes to.
struct Data {
    std::string op;  // "2+1="
    int answer;
    int end;  // the square it ends on
};

inline Data DrawMove(engine::Random& random, int from) {
    const int lowest = std::max(0, from - 5);
    std::vector<int> squares = kit::Numbers(lowest, lowest + std::min(from + 5, 7) - 1);
    std::erase(squares, from);
    const int end = random.Pick(squares), step = std::abs(end - from);
    if (end > from) {
        const int first = random.Range(0, step + 1);
        return {fmt::format("{}+{}=", first, step - first), step, end};
    }
    const int first = random.Range(step, 6);
    return {fmt::format("{}-{}=", first, first - step), step, end};
}

}  // namespace OTT_Pimotiaofangzi_1_0
