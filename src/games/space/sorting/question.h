#pragma once

#include "kit/templates/questions.h"

namespace OTT_Lajifenlei_1_0 {

struct Data {
    int item;
    std::vector<int> list;  // the three items shown
};

/// Every item once, in random order, each shown with the first two items that are not itself.
inline std::vector<Data> DrawQuestions(engine::Random& random, int items) {
    std::vector<Data> questions;
    for (int item : random.Shuffled(kit::Numbers(0, items - 1))) {
        questions.push_back({item, kit::OptionsWith(random, item, kit::Numbers(0, item < 2 ? 2 : 1), 3)});
    }
    return questions;
}

}  // namespace OTT_Lajifenlei_1_0
