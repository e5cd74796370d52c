#pragma once

#include "kit/templates/questions.h"

namespace OTT_XingZhuangXiaoGuai_1_0 {

/// The shape that is asked for and two others, out of `shapes`.
inline std::vector<int> DrawCandidates(engine::Random& random, int quest, int shapes) {
    return kit::OptionsWith(random, quest, kit::Numbers(0, shapes - 1), 3);
}

}  // namespace OTT_XingZhuangXiaoGuai_1_0
