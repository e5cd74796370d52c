#pragma once

#include "framework/tools/selection.h"
#include "kit/templates/questions.h"

namespace OTT_YiQiPinDa_1_0 {

struct Question {
    /// The two pieces that are left out, in the order in which they are filled.
    std::vector<int> gaps;
    /// The kinds of block on the four options.
    std::vector<int> cands;
};

/// `pieces` holds the kind of each block of a picture, at least two of them different; there are `kinds` in all.
inline Question DrawQuestion(engine::Random& random, const std::vector<int>& pieces, int kinds) {
    std::vector<int> gaps = random.Shuffled(kit::Numbers(0, std::ssize(pieces) - 1));
    while (pieces[gaps.at(1)] == pieces[gaps[0]]) gaps.erase(gaps.begin() + 1);
    gaps.resize(2);
    auto fits = [&](int kind) { return kind == pieces[gaps[0]] || kind == pieces[gaps[1]]; };
    return {gaps, OrvaneEngine::Tools::RandomSubsetWithValidElements(random, kit::Numbers(0, kinds - 1), fits, 4, 2)};
}

}  // namespace OTT_YiQiPinDa_1_0
