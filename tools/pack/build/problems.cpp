/*
 * Collects error messages from several threads, and finds the known word nearest to a mistyped
 * one.
 */
#include "pack/build/problems.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>

namespace pack {
namespace {

constexpr size_t kMostListed = 12;

void SortUnique(std::vector<std::string>& words) {
    std::ranges::sort(words);
    words.erase(std::ranges::unique(words).begin(), words.end());
}

}  // namespace

// Works with a single row, where row[i] is the distance from the letters read so far to the first
// i letters of `to`; `diagonal` keeps the value that the previous row had one place to the left.
// "cat" to "cart" gives 1.
size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const unsigned char letter : from) {
        size_t diagonal = row[0]++;
        for (size_t i = 1; i < row.size(); ++i) {
            const bool differs = std::tolower(letter) != std::tolower(static_cast<unsigned char>(to[i - 1]));
            diagonal = std::exchange(row[i], std::min({row[i] + 1, row[i - 1] + 1, diagonal + differs}));
        }
    }
    return row.back();
}

void Problems::Add(std::string message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
}

std::vector<std::string> Problems::Messages() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> messages = messages_;
    SortUnique(messages);
    return messages;
}

std::string Suggest(std::string_view word, std::vector<std::string> known) {
    SortUnique(known);
    if (known.empty()) return "";
    const std::string nearest =
        std::ranges::min(known, {}, [&](const auto& other) { return EditDistance(word, other); });
    // Longer words are allowed more slips: 1 for three letters, 3 for eight. `known` is sorted, so
    // a tie goes to the first in order.
    if (EditDistance(word, nearest) <= 1 + word.size() / 4) return fmt::format("; did you mean '{}'?", nearest);
    return known.size() <= kMostListed ? fmt::format("; there are: {}", fmt::join(known, ", ")) : "";
}

}  // namespace pack
