#pragma once

#include "kit/templates/questions.h"

namespace OTT_Miludefangzi_1_0 {

/// The houses whose doors are shut, front row first: the answer, and those of the other row that are not in line with
/// it. So every neighbour of the answer can be seen.
inline std::vector<int> Candidates(int answer, const std::vector<int>& front, const std::vector<int>& back) {
    const bool in_front = kit::IndexOf(front, answer) >= 0;
    std::vector<int> houses = in_front ? back : front;
    houses.erase(houses.begin() + kit::IndexOf(in_front ? front : back, answer));
    houses.insert(in_front ? houses.begin() : houses.end(), answer);
    return houses;
}

}  // namespace OTT_Miludefangzi_1_0
