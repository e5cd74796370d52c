// Ways of drawing a sum that several games share.
#pragma once

#include <fmt/core.h>

#include <string>

#include "kit/templates/questions.h"

namespace kit {

struct Addition {
    int first, second;

    /// "12+3".
    std::string Text() const { return fmt::format("{}+{}", first, second); }
};

/// Two addends that need no carrying: from ten on, the first holds the ten.
inline Addition SplitWithoutCarrying(engine::Random& random, int sum) {
    const int first = random.Range(sum < 10 ? 1 : 10, sum);
    return {first, sum - first};
}

/// Four additions with four different sums from `pool`, of which number `right` makes the target.
struct AdditionsForTarget {
    std::vector<std::string> texts;
    int right;
};

inline AdditionsForTarget DrawAdditionsFor(engine::Random& random, int target, const std::vector<int>& pool) {
    const std::vector<int> sums = OptionsWith(random, target, pool, 4);
    AdditionsForTarget additions{.right = IndexOf(sums, target)};
    for (int sum : sums) additions.texts.push_back(SplitWithoutCarrying(random, sum).Text());
    return additions;
}

/// A number from which that difference is left without borrowing.
inline int MinuendWithoutBorrowing(engine::Random& random, int difference) {
    return random.Range(difference, difference < 10 ? 10 : 20);
}

/// One addition and one subtraction, in either order.
struct Chain {
    int left, middle, right;
    bool minus_first;

    /// "7-4+2".
    std::string Text() const {
        return fmt::format("{}{}{}{}{}", left, minus_first ? '-' : '+', middle, minus_first ? '+' : '-', right);
    }
};

/// A chain with that result, in which every number and the step between lie from 0 to 10.
inline Chain DrawChain(engine::Random& random, int result) {
    if (random.Coin()) {
        const int right = random.Range(0, result + 1), left = random.Range(result - right, 11);
        return {left, left + right - result, right, true};
    }
    const int right = random.Range(0, 11 - result), middle = random.Range(0, result + right + 1);
    return {result + right - middle, middle, right, false};
}

}  // namespace kit
