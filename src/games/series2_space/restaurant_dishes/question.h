#pragma once

#include "games/series2_space/ordinal_question.h"
#include "kit/templates/questions.h"

namespace QN_Zizhucanting_1_0 {

/// A row of different dishes out of `menu_size`, with `dish` at `place`.
inline std::vector<int> DrawRow(engine::Random& random, int menu_size, int dish, int place) {
    std::vector<int> row = kit::OptionsWith(random, dish, kit::Numbers(0, menu_size - 1), ordinals::kPlaces);
    std::swap(row.at(place), row.at(kit::IndexOf(row, dish)));
    return row;
}

}  // namespace QN_Zizhucanting_1_0
