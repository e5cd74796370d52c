/*
 * Draws chains of one addition and one subtraction whose steps all stay within 0 to 9, either
 * freely or towards a given result.
 */
#pragma once

#include "kit/templates/questions.h"
#include "kit/templates/sums.h"

namespace OTT_Shuzilankuang_1_0 {

struct Data {
    kit::Chain chain;
    int answer;
    std::vector<int> options;
};

/// Adds and takes away in either order.
inline Data Arrange(engine::Random& random, int start, int added, int taken) {
    const int answer = start + added - taken;
    // The flag is true when the subtraction comes first, and the two numbers swap places with it.
    return {random.Coin() ? kit::Chain{start, added, taken, false} : kit::Chain{start, taken, added, true}, answer,
            kit::OptionsWith(random, answer, kit::Numbers(0, 9), 3)};
}

inline Data DrawQuestion(engine::Random& random) {
    // With start 4, added and taken reach at most 4 and 3: 4+4 stays a digit, and so does 4-3.
    const int start = random.Range(1, 10), added = random.Range(0, 9 - start), taken = random.Range(0, start);
    return Arrange(random, start, added, taken);
}

/// A chain that comes to the parent's digit.
inline Data DrawQuestionFor(engine::Random& random, int answer) {
    // For answer 6, taken 2 and start 5, added is 6 + 2 - 5 = 3. The peak is answer + taken, at
    // most 9.
    const int taken = random.Range(0, 9 - answer), start = random.Range(taken, answer + taken);
    return Arrange(random, start, answer + taken - start, taken);
}

}  // namespace OTT_Shuzilankuang_1_0
