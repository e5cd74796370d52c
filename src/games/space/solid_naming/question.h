#pragma once

#include "kit/templates/questions.h"

namespace OTT_Woshuonizhao_1_0 {

/// Cube, cuboid, sphere, cylinder and cone.
inline constexpr int kSolids = 5;

struct Data {
    int answer;
    std::vector<int> cores;  // the four solids shown
};

/// Every solid once, in random order. The one that follows the answer is left out, so that no cuboid stands beside
/// the cube that is asked for.
inline std::vector<Data> DrawQuestions(engine::Random& random) {
    std::vector<Data> questions;
    for (int answer = 0; answer < kSolids; ++answer) {
        std::vector<int> cores = kit::Numbers(0, kSolids - 1);
        std::erase(cores, (answer + 1) % kSolids);
        questions.push_back({answer, random.Shuffled(std::move(cores))});
    }
    return random.Shuffled(std::move(questions));
}

}  // namespace OTT_Woshuonizhao_1_0
