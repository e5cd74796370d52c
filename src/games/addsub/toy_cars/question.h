#pragma once

#include "kit/templates/questions.h"

namespace OTT_Huishouwanjuche_1_0 {

struct Question {
    int left, right;
    bool subtract;

    int Answer() const { return subtract ? left - right : left + right; }
};

/// An addition that carries, or a subtraction that borrows.
inline Question DrawQuestion(engine::Random& random) {
    const bool subtract = random.Coin();
    const int teen = subtract ? random.Range(10, 19) : random.Range(11, 20);
    const int right = random.Range(teen % 10 + 1, 10);
    return {subtract ? teen : teen - right, right, subtract};
}

}  // namespace OTT_Huishouwanjuche_1_0
