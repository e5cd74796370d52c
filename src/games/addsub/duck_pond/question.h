#pragma once

#include <fmt/core.h>

#include <string>

#include "kit/templates/questions.h"

namespace OTT_Chitanglidexiaoyazi_1_0 {

/// The story's equation and two other true ones within 10, neither of which tells the same story.
inline std::vector<std::string> DrawOptions(engine::Random& random, const std::string& story) {
    std::vector<std::string> options{story};
    while (options.size() < 3) {
        const int whole = random.Range(0, 11), part = random.Range(0, whole + 1), rest = whole - part;
        const bool minus = random.Coin();
        if (!minus && story == fmt::format("{}+{}={}", rest, part, whole)) continue;
        const std::string other =
            minus ? fmt::format("{}-{}={}", whole, rest, part) : fmt::format("{}+{}={}", part, rest, whole);
        if (kit::IndexOf(options, other) < 0) options.push_back(other);
    }
    return random.Shuffled(std::move(options));
}

}  // namespace OTT_Chitanglidexiaoyazi_1_0
