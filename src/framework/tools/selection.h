#pragma once

#include <vector>

#include "engine/base/random.h"

namespace OrvaneEngine::Tools {

/// `subset_count` elements in random order, of which at least `min_valid_count` are valid where the set has that many.
/// A `max_valid_count` below the minimum sets no limit.
template <class T, class IsValid>
std::vector<T> RandomSubsetWithValidElements(engine::Random& random, std::vector<T> full_set, IsValid is_valid,
                                             int subset_count, int min_valid_count, int max_valid_count = -1) {
    std::vector<T> taken;
    int valid = 0, invalid = 0;
    for (const T& element : random.Shuffled(std::move(full_set))) {
        if (valid + invalid >= subset_count) break;
        const bool good = is_valid(element);
        const bool room = good ? max_valid_count < min_valid_count || valid < max_valid_count
                               : invalid < subset_count - min_valid_count;
        if (!room) continue;
        taken.push_back(element);
        ++(good ? valid : invalid);
    }
    return random.Shuffled(std::move(taken));
}

}  // namespace OrvaneEngine::Tools
