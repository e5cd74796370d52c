// Two ways to walk a sequence.
#pragma once

#include <algorithm>
#include <list>
#include <ranges>
#include <vector>

namespace Extension {

/// The list's nodes, first to last; each is found only when the walk reaches it.
template <class T>
auto Nodes(std::list<T>& list) {
    return std::views::iota(list.begin(), list.end());
}

}  // namespace Extension

namespace SequenceExtensions {

/// The last `count` elements, or all when there are fewer.
template <class Range>
auto TakeLast(const Range& source, int count) {
    const auto skipped = std::max<std::ptrdiff_t>(0, std::ranges::distance(source) - std::max(count, 0));
    return std::vector<std::ranges::range_value_t<Range>>(std::next(source.begin(), skipped), source.end());
}

}  // namespace SequenceExtensions
