#pragma once

#include "kit/templates/questions.h"

namespace OTT_Shuzziwawaji_1_0 {

struct Question {
    int num1, num2;

    int Answer() const { return num1 - num2; }
};

/// A subtraction within 10 whose answer is not the one before.
inline Question DrawQuestion(engine::Random& random, int previous_answer) {
    for (;;) {
        const int num1 = random.Range(1, 11);
        const Question question{num1, random.Range(0, num1 + 1)};
        if (question.Answer() != previous_answer) return question;
    }
}

}  // namespace OTT_Shuzziwawaji_1_0
