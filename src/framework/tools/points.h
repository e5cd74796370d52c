// Grouping points, and pairing two sets off.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace OrvaneEngine::Tools {

struct Vector2Converter {
    float x = 0, y = 0;
};

/// One group or two, each in the input's order. Two points are always two groups; more are two when the gap between
/// the groups is over 1.5 times the widest gap inside either.
std::vector<std::vector<engine::Vec2>> Cluster(const std::vector<engine::Vec2>& data);

/// A column for each row, such that no exchange between two rows is cheaper. There must be enough columns.
std::vector<int> matchCosts(const std::vector<std::vector<float>>& costs);

/// For each element of `s1`, the index of its partner in `s2`.
template <class T, class Cost>
std::vector<int> matchPointSets(const std::vector<T>& s1, const std::vector<T>& s2, Cost cost) {
    std::vector<std::vector<float>> costs;
    for (const T& first : s1) {
        auto& row = costs.emplace_back();
        for (const T& second : s2) row.push_back(cost(first, second));
    }
    return matchCosts(costs);
}

}  // namespace OrvaneEngine::Tools
