#pragma once

#include "kit/templates/questions.h"

namespace OTT_Pimocunqianguan_1_0 {

inline constexpr int kKinds = 7;
/// The kinds that exist both as a note and as a coin.
inline constexpr int kOneYuan = 5, kFiveJiao = 6;

struct Question {
    int kind;
    std::vector<int> options;
};

inline Question DrawQuestion(engine::Random& random) {
    const int kind = random.Range(0, kKinds);
    return {kind, kit::OptionsWith(random, kind, kit::Numbers(0, kKinds - 1), 3)};
}

}  // namespace OTT_Pimocunqianguan_1_0
