#pragma once

#include "kit/templates/questions.h"

namespace OTT_Yunsongqiqudan_1_0 {

inline constexpr int kCars = 5, kGaps = 3;

struct Data {
    std::vector<int> up_v;        // the cars' numbers, from the left
    std::vector<int> down_index;  // the car that each button stands for
};

/// A train that counts up from 1 to 35, or down from 6, 8, 10, 12 or 14.
inline Data DrawTrain(engine::Random& random) {
    const bool down = random.Coin();
    const int least = down ? 2 * random.Range(1, 6) : random.Range(1, 36);
    std::vector<int> numbers = kit::Numbers(least, least + kCars - 1);
    if (down) std::ranges::reverse(numbers);
    return {numbers, random.Sample(kit::Numbers(0, kCars - 1), kGaps)};
}

}  // namespace OTT_Yunsongqiqudan_1_0
