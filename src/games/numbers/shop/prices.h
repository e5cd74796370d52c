#pragma once

#include <numeric>

#include "kit/templates/questions.h"

namespace shop {

inline constexpr int kHighestPrice = 99;

/// The values of some notes and coins, in yuan.
using Money = std::vector<int>;

inline int Total(const Money& money) { return std::accumulate(money.begin(), money.end(), 0); }

/// Different prices, of which the money pays exactly one.
inline std::vector<int> DrawPrices(engine::Random& random, const Money& money, size_t count) {
    return kit::OptionsWith(random, Total(money), kit::Numbers(1, kHighestPrice), count);
}

}  // namespace shop
