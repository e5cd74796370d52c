#pragma once

#include "kit/templates/questions.h"

namespace QN_Xiaochouxiazi_1_0 {

/// Five different shapes out of `count`, in random order. Shapes 0 and 1 are always among them.
inline std::vector<int> DrawShapes(engine::Random& random, int count) {
    std::vector<int> shapes = random.Sample(kit::Numbers(2, count - 1), 3);
    shapes.insert(shapes.end(), {0, 1});
    return random.Shuffled(shapes);
}

}  // namespace QN_Xiaochouxiazi_1_0
