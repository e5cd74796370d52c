// "The Nth of five, counted from one end": the question of ice_cream_layers and restaurant_dishes.
#pragma once

#include "engine/base/random.h"

namespace ordinals {

constexpr int kPlaces = 5, kLevels = 3;

/// Which end of the options the counting begins at.
enum class From { First, Last };

struct Question {
    /// The right option, from 0, whichever end is counted from.
    int place = 0;
    From from = From::First;

    int Ordinal() const { return from == From::First ? place + 1 : kPlaces - place; }
};

/// Level 1 counts from `easy_end`, level 2 from the other end, and level 3 from either.
inline Question DrawQuestion(engine::Random& random, int level, From easy_end) {
    const bool easy = level == kLevels ? random.Coin() : level == 1;
    const From other_end = easy_end == From::First ? From::Last : From::First;
    return {random.Range(0, kPlaces), easy ? easy_end : other_end};
}

}  // namespace ordinals
