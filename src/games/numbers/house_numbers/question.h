#pragma once

#include "kit/templates/questions.h"

namespace OTT_Menpai_1_0 {

struct Question {
    int middle;
    std::vector<int> cards;

    /// The two neighbours, in either order.
    bool Accepts(int first, int second) const {
        return std::min(first, second) == middle - 1 && std::max(first, second) == middle + 1;
    }
};

/// The middle number is none of the last five in `recent`, newest first, to which it is added.
inline Question DrawQuestion(engine::Random& random, std::vector<int>& recent) {
    if (recent.size() > 5) recent.resize(5);
    std::vector<int> middles = kit::Numbers(2, 9);
    for (int asked : recent) std::erase(middles, asked);
    const int middle = random.Pick(middles);
    recent.insert(recent.begin(), middle);

    std::vector<int> others = kit::Numbers(1, 10);
    std::erase_if(others, [&](int n) { return n == middle - 1 || n == middle + 1; });
    others = random.Sample(others, 2);
    return {middle, random.Shuffled<int>({middle - 1, middle + 1, others[0], others[1]})};
}

}  // namespace OTT_Menpai_1_0
