#pragma once

#include "kit/templates/questions.h"

namespace OTT_OTT_ZhengLiCeLiangGongJu_1_0 {

struct Tool {
    int kind, picture;
};

/// One tool of each kind, in random order. `pictures` says how many each kind has.
inline std::vector<Tool> DrawCandidates(engine::Random& random, const std::vector<int>& pictures) {
    std::vector<Tool> tools;
    for (int kind = 0; int count : pictures) tools.push_back({kind++, random.Range(0, count)});
    return random.Shuffled(std::move(tools));
}

}  // namespace OTT_OTT_ZhengLiCeLiangGongJu_1_0
