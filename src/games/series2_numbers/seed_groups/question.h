#pragma once

#include "kit/templates/questions.h"

namespace QN_PlantTheSeed_1_0 {

/// Which kind of seed a row of that many pits is sown with.
inline int SeedKind(int pits) { return pits == 10 ? 0 : pits == 4 ? 2 : 1; }

/// The total, and that of one pit fewer and one more; no child is asked to count past ten pits.
inline std::vector<int> DrawOptions(engine::Random& random, int pits, int seeds) {
    return random.Shuffled<int>({seeds * pits, seeds * (pits - 1), seeds * (pits == 10 ? pits - 2 : pits + 1)});
}

}  // namespace QN_PlantTheSeed_1_0
