#pragma once

#include "kit/templates/questions.h"

namespace OTT_DaWuTai_1_0 {

inline constexpr int kSlots = 5;

struct Addends {
    int a, b;

    bool operator==(const Addends&) const = default;
};

struct StageCard {
    Addends pair;
    /// Its answer cards. Only one carries its two addends, in either order; another may have the same sum.
    std::vector<Addends> cands;
    bool finished = false;
};

/// Every addition within ten, in random order.
inline std::vector<Addends> DrawPool(engine::Random& random) {
    std::vector<Addends> pool;
    for (int a = 1; a <= 9; ++a) {
        for (int b = 1; a + b <= 10; ++b) pool.push_back({a, b});
    }
    return random.Shuffled(std::move(pool));
}

/// The card itself and two others from the pool. The card turned round would carry the same two addends, so it is
/// no other.
inline std::vector<Addends> DrawCandidates(engine::Random& random, Addends pair, std::vector<Addends> pool) {
    std::erase(pool, Addends{pair.b, pair.a});
    return kit::OptionsWith(random, pair, std::move(pool), 3);
}

/// Turns the pool by one set, and deals the set that is then at its front.
inline std::vector<StageCard> DealSet(engine::Random& random, std::vector<Addends>& pool) {
    std::ranges::rotate(pool, pool.begin() + kSlots);
    std::vector<StageCard> set;
    for (int slot = 0; slot < kSlots; ++slot) set.push_back({pool[slot], DrawCandidates(random, pool[slot], pool)});
    return set;
}

}  // namespace OTT_DaWuTai_1_0
