#pragma once

#include "games/numbers/shop/prices.h"

namespace OTT_JiNianPin_1_0 {

/// Five different wallets of three of the values, each of which can pay a price exactly.
inline std::vector<shop::Money> DrawWallets(engine::Random& random, const std::vector<int>& values) {
    std::vector<shop::Money> wallets;
    for (int first : values) {
        for (int second : values) {
            for (int third : values) {
                if (first + second + third <= shop::kHighestPrice) wallets.push_back({first, second, third});
            }
        }
    }
    return random.Sample(std::move(wallets), 5);
}

}  // namespace OTT_JiNianPin_1_0
