#pragma once

#include "games/numbers/shop/prices.h"

namespace OTT_SongGeiMaMaDeHua_1_0 {

inline constexpr int kVases = 3, kFlowers = 4;

/// The money that pays for each item: the vases, then the flowers.
inline const std::vector<shop::Money> PRICES = {{10, 20, 20}, {5, 10, 20}, {5, 5, 10}, {1, 5, 10},
                                                {1, 1, 5},    {1, 1, 10},  {1, 5, 5}};

/// Two other vases for a vase, two other flowers for a flower.
inline std::vector<int> DrawOtherItems(engine::Random& random, int item) {
    std::vector<int> kin = item < kVases ? kit::Numbers(0, kVases - 1) : kit::Numbers(kVases, kVases + kFlowers - 1);
    std::erase(kin, item);
    return random.Sample(std::move(kin), 2);
}

}  // namespace OTT_SongGeiMaMaDeHua_1_0
