#pragma once

#include <cstdlib>

#include "kit/templates/questions.h"

namespace OTT_CeLiangZhongLiang_1_0 {

inline constexpr int kMostInAGroup = 8;

/// Each kind weighs twice the one before it.
struct KindPair {
    int given, answer;
};

struct Weighing {
    KindPair kinds;
    int given_count, balancing_count;
    std::vector<int> counts;  // of the options
};

/// Every pair of different kinds that groups of up to eight can balance, in random order.
inline std::vector<KindPair> DrawPool(engine::Random& random, int kinds) {
    std::vector<KindPair> pool;
    for (int given = 0; given < kinds; ++given) {
        for (int answer = 0; answer < kinds; ++answer) {
            if (given != answer && std::abs(given - answer) <= 3) pool.push_back({given, answer});
        }
    }
    return random.Shuffled(std::move(pool));
}

inline Weighing DrawWeighing(engine::Random& random, KindPair kinds) {
    const auto [light, heavy] = std::minmax(kinds.given, kinds.answer);
    const int weight = random.Range(1, (kMostInAGroup >> (heavy - light)) + 1) << heavy;
    const int balancing = weight >> kinds.answer;
    return {kinds, weight >> kinds.given, balancing,
            kit::OptionsWith(random, balancing, kit::Numbers(1, kMostInAGroup), 3)};
}

}  // namespace OTT_CeLiangZhongLiang_1_0
