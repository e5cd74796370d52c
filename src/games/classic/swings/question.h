#pragma once

#include <fmt/core.h>

#include <string>

#include "kit/templates/questions.h"

namespace classic {

struct SwingPair {
    int number;
    /// Two subtractions within 5, such as "5-2=", of which number `right` leaves the horse's number.
    std::vector<std::string> labels;
    int right;
};

inline SwingPair DrawSwingPair(engine::Random& random) {
    const int number = random.Range(0, 6);
    const std::vector<int> differences = kit::OptionsWith(random, number, kit::Numbers(0, 5), 2);
    SwingPair pair{.number = number, .right = kit::IndexOf(differences, number)};
    for (int difference : differences) {
        const int minuend = random.Range(difference, 6);
        pair.labels.push_back(fmt::format("{}-{}=", minuend, minuend - difference));
    }
    return pair;
}

}  // namespace classic
