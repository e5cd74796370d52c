#pragma once

#include "kit/templates/questions.h"

namespace OTT_Saipaozhunbei_1_0 {

inline constexpr int kLanes = 5;

struct Race {
    int first_num;
    /// The numbers of the other lanes, in random order.
    std::vector<int> cards;
};

inline Race DrawRace(engine::Random& random) {
    const int first = random.Range(1, 17);
    return {first, random.Shuffled(kit::Numbers(first + 1, first + kLanes - 1))};
}

}  // namespace OTT_Saipaozhunbei_1_0
