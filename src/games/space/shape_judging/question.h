#pragma once

#include <array>

#include "kit/templates/questions.h"

namespace OTT_Panduanxingzhuang_1_0 {

/// Rectangles, squares and circles.
inline constexpr int kKinds = 3;

struct Data {
    int named, shown;  // kinds
    int thing;         // which of the things of the kind shown

    bool IsYes() const { return named == shown; }
};

/// Every pairing of a named and a shown kind. Each keeps its thing for the whole game, however often it is asked.
inline std::vector<Data> DrawPairings(engine::Random& random, std::array<size_t, kKinds> things) {
    std::vector<Data> pairings;
    for (int named = 0; named < kKinds; ++named) {
        for (int shown = 0; shown < kKinds; ++shown) {
            pairings.push_back({named, shown, random.Range(0, static_cast<int>(things[shown]))});
        }
    }
    return pairings;
}

}  // namespace OTT_Panduanxingzhuang_1_0
