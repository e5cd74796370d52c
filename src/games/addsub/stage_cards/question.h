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
    /// Its answer cards. One of the others may have the same sum: only the addends decide.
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

/// Turns the pool by one set, and deals the set that is then at its front.
inline std::vector<StageCard> DealSet(engine::Random& random, std::vector<Addends>& pool) {
    std::ranges::rotate(pool, pool.begin() + kSlots);
    std::vector<StageCard> set;
    for (int slot = 0; slot < kSlots; ++slot)
        set.push_back({pool[slot], kit::OptionsWith(random, pool[slot], pool, 3)});
    return set;
}

}  // namespace OTT_DaWuTai_1_0
