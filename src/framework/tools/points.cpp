/*
 * Splits points into one or two groups, and pairs rows with columns by cost. From three points on,
 * Cluster starts with each point as its own group and merges along the pairs from
 * PairsNearestFirst, until one group is left or two that lie too far apart. matchCosts starts with
 * row n on column n and swaps columns between two rows while that lowers their cost.
 */
#include "framework/tools/points.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace OrvaneEngine::Tools {

using engine::Vec2;

namespace {

struct ClusterData {
    float distance;
    int i, j;
};

std::vector<int> Identity(size_t size) {
    std::vector<int> indices(size);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

std::vector<ClusterData> PairsNearestFirst(const std::vector<Vec2>& data) {
    std::vector<ClusterData> pairs;
    for (int i = 0; i < std::ssize(data); ++i) {
        for (int j = i + 1; j < std::ssize(data); ++j) pairs.push_back({glm::distance(data[i], data[j]), i, j});
    }
    std::ranges::stable_sort(pairs, {}, &ClusterData::distance);
    return pairs;
}

}  // namespace

std::vector<std::vector<Vec2>> Cluster(const std::vector<Vec2>& data) {
    constexpr float kWideGap = 1.5f;
    if (data.size() < 2) return {data};
    if (data.size() == 2) return {{data[0]}, {data[1]}};

    std::vector<int> group_of = Identity(data.size());
    size_t count = data.size();
    float last_gap = 0;
    for (const auto& [gap, i, j] : PairsNearestFirst(data)) {
        const int kept = group_of[i], merged = group_of[j];
        if (kept == merged) continue;
        // Pairs come by rising distance, so `last_gap` is the widest gap joined so far. After
        // joins at 1 and 1, a gap of 49 is over 1.5 * 1 and the two groups stay apart.
        if (count <= 2 && gap > kWideGap * last_gap) break;
        std::ranges::replace(group_of, merged, kept);
        --count;
        last_gap = gap;
    }

    std::vector<std::vector<Vec2>> groups(count);
    // At most two distinct labels are left, so whatever differs from the first point's label is
    // the second group.
    for (size_t i = 0; i < data.size(); ++i) groups[group_of[i] == group_of[0] ? 0 : 1].push_back(data[i]);
    return groups;
}

std::vector<int> matchCosts(const std::vector<std::vector<float>>& costs) {
    std::vector<int> perm = Identity(costs.size());
    auto total = [&](size_t a, int column_a, size_t b, int column_b) {
        return costs[a].at(column_a) + costs[b].at(column_b);
    };
    for (bool exchanged = true; std::exchange(exchanged, false);) {
        for (size_t a = 0; a < perm.size(); ++a) {
            for (size_t b = a + 1; b < perm.size(); ++b) {
                // Strictly greater: if equal costs were swapped too, the outer loop would never
                // end.
                if (total(a, perm[a], b, perm[b]) > total(a, perm[b], b, perm[a])) {
                    std::swap(perm[a], perm[b]);
                    exchanged = true;
                    break;
                }
            }
        }
    }
    return perm;
}

}  // namespace OrvaneEngine::Tools
