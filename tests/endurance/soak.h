// The endurance tests run in a short form with all the others, and in a long form under scripts/soak.
#pragma once

#include <fmt/core.h>

#include <cstdlib>
#include <string_view>

namespace soak {

/// The seed that scripts/soak has given this run, from 1; 0 in the short form.
inline int Seed() {
    const char* seed = std::getenv("LITTLESUMS_SOAK");
    return seed ? std::atoi(seed) : 0;
}

inline bool IsLong() { return Seed() > 0; }

/// Adds to one of the totals that scripts/soak prints.
inline void Tally(std::string_view what, double amount = 1) {
    if (IsLong()) fmt::print("tally\t{}\t{}\n", what, amount);
}

}  // namespace soak
