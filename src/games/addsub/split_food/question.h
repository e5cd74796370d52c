/*
 * Draws a whole, its two parts, the side to cover and three options that include the covered part.
 */
#pragma once

#include "kit/templates/questions.h"

namespace OTT_Fenxiangshiwu_1_0 {

struct Question {
    int whole;
    /// On the left plate and on the right.
    int parts[2];
    // Index into parts of the plate whose biscuits are hidden.
    int covered;
    std::vector<int> options;
};

inline Question DrawQuestion(engine::Random& random) {
    // Range leaves out its upper bound: whole is 2 to 5 and left at most whole - 1, so neither
    // plate is empty.
    const int whole = random.Range(2, 6), left = random.Range(1, whole);
    Question question{whole, {left, whole - left}, random.Range(0, 2)};
    question.options = kit::OptionsWith(random, question.parts[question.covered], kit::Numbers(1, 5), 3);
    return question;
}

}  // namespace OTT_Fenxiangshiwu_1_0
