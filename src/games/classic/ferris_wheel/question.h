#pragma once

#include "kit/templates/questions.h"

namespace classic {

struct Wheel {
    /// The number of cabin 0; the other five count on from it.
    int first;
    /// The three empty cabins, in the order that picks fill them.
    std::vector<int> empty;
    /// Their numbers, in an order of their own.
    std::vector<int> pieces;
};

inline Wheel DrawWheel(engine::Random& random) {
    Wheel wheel{.first = random.Range(1, 16), .empty = random.Sample(kit::Numbers(0, 5), 3)};
    for (int cabin : random.Shuffled(wheel.empty)) wheel.pieces.push_back(wheel.first + cabin);
    return wheel;
}

}  // namespace classic
