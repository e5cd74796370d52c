#pragma once

#include "kit/templates/questions.h"

namespace OTT_Xiaohouchixiangjiao_1_0 {

inline constexpr int kMostOnThePlate = 10;

struct Data {
    int sum, num0;  // on the plate, and to be eaten

    int Left() const { return sum - num0; }
};

inline Data DrawQuestion(engine::Random& random) {
    const int total = random.Range(1, kMostOnThePlate);
    return {total, random.Range(1, total + 1)};
}

/// A plate that holds enough for what the parent has chosen.
inline Data DrawPlateFor(engine::Random& random, int eaten) {
    return {random.Range(eaten, kMostOnThePlate + 1), eaten};
}

}  // namespace OTT_Xiaohouchixiangjiao_1_0
