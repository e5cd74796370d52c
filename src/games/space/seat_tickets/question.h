#pragma once

#include "kit/templates/questions.h"

namespace OTT_ZhaoZuoWei_1_0 {

inline constexpr int kSeats = 6, kSeatsInARow = 3;

/// A seat that none of the last three tickets named. It is put at the front of `previous`.
inline int DrawSeat(engine::Random& random, std::vector<int>& previous) {
    if (previous.size() > 3) previous.resize(3);
    std::vector<int> seats = kit::Numbers(0, kSeats - 1);
    for (int recent : previous) std::erase(seats, recent);
    return *previous.insert(previous.begin(), random.Pick(seats));
}

}  // namespace OTT_ZhaoZuoWei_1_0
