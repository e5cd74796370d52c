#pragma once

#include "kit/templates/questions.h"

namespace OTT_ShiJianMaoMaoChong_1_0 {

/// The hour or the minute of a time, with its four options.
struct Reading {
    int value;
    std::vector<int> cands;
};

inline std::vector<int> DrawHours(engine::Random& random) { return random.Shuffled(kit::Numbers(1, 12)); }

inline std::vector<int> DrawMinutes(engine::Random& random) {
    std::vector<int> minutes;
    for (int minute = 0; minute < 60; minute += 5) minutes.push_back(minute);
    return random.Shuffled(std::move(minutes));
}

inline Reading NextReading(engine::Random& random, std::vector<int>& pool) {
    const int value = kit::Cycle(pool);
    return {value, kit::OptionsWith(random, value, pool, 4)};
}

}  // namespace OTT_ShiJianMaoMaoChong_1_0
