#pragma once

#include "kit/templates/questions.h"

namespace classic {

struct NeighbourRow {
    int middle;
    std::vector<int> options;
};

/// Both neighbours and two other numbers are offered; the middle number may be one of those.
inline NeighbourRow DrawNeighbourRow(engine::Random& random) {
    const int middle = random.Range(2, 10);
    std::vector<int> pool = kit::Numbers(1, 10);
    std::erase(pool, middle + 1);
    std::vector<int> options = kit::OptionsWith(random, middle - 1, pool, 3);
    options.push_back(middle + 1);
    return {middle, random.Shuffled(options)};
}

}  // namespace classic
