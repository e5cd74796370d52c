// For drawing questions. Nothing here knows of scenes, so a table test can draw ten thousand of them.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/random.h"

namespace kit {

/// `first` to `last`, both included.
inline std::vector<int> Numbers(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

/// `count` options in random order: the answer, and others from `pool` that differ from it.
template <class T>
std::vector<T> OptionsWith(engine::Random& random, const T& answer, std::vector<T> pool, size_t count) {
    std::erase(pool, answer);
    std::vector<T> options = random.Sample(std::move(pool), count - 1);
    options.push_back(answer);
    return random.Shuffled(std::move(options));
}

/// -1 when it is not there.
template <class T>
int IndexOf(const std::vector<T>& items, const T& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

/// Takes the head of a pool and puts it back at the end, so that it comes again only after all the others.
template <class T>
T Cycle(std::vector<T>& pool) {
    T head = pool.at(0);
    std::rotate(pool.begin(), pool.begin() + 1, pool.end());
    return head;
}

}  // namespace kit
