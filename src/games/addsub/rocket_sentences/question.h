#pragma once

#include <array>

#include "framework/tools/selection.h"
#include "kit/templates/questions.h"

namespace OTT_FaSheHuoJian_1_0 {

/// Blank 0 = blank 1 + blank 2. One blank is given, and two picks fill the others.
struct Sentence {
    int given_blank, given;

    /// The blank that pick 0 or pick 1 fills.
    int BlankOf(size_t pick) const {
        constexpr int kBlanks[3][2] = {{1, 2}, {0, 2}, {1, 0}};
        return kBlanks[given_blank][pick];
    }
    /// The one number that completes the sentence after `first`.
    int SecondAfter(int first) const { return std::array{given - first, first - given, first + given}[given_blank]; }
    /// Whether a card can bear that number.
    bool CanBeginWith(int first) const { return SecondAfter(first) >= 1 && SecondAfter(first) <= 10; }
};

inline Sentence DrawSentence(engine::Random& random) {
    const int given_blank = random.Range(0, 3);
    return {given_blank, given_blank == 0 ? random.Range(2, 11) : random.Range(1, 10)};
}

/// At least one of them can begin the sentence.
inline std::vector<int> DrawFirstCards(engine::Random& random, Sentence sentence, int count) {
    const auto valid = [&](int first) { return sentence.CanBeginWith(first); };
    return OrvaneEngine::Tools::RandomSubsetWithValidElements(random, kit::Numbers(1, 10), valid, count, 1);
}

inline std::vector<int> DrawSecondCards(engine::Random& random, Sentence sentence, int first, int count) {
    if (!sentence.CanBeginWith(first)) return random.Sample(kit::Numbers(1, 10), count);
    return kit::OptionsWith(random, sentence.SecondAfter(first), kit::Numbers(1, 10), count);
}

}  // namespace OTT_FaSheHuoJian_1_0
