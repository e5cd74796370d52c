#pragma once

#include <optional>

#include "kit/templates/questions.h"

namespace OTT_JuYuanTongXingZheng_1_0 {

inline constexpr int kGroupSize = 3;

/// A group of three pictures, and which of them is meant.
struct Quest {
    int group, right;

    int Picture() const { return kGroupSize * group + right; }
};

inline constexpr Quest QUESTS[] = {{0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 2}, {2, 0}};

inline std::vector<int> DrawCandidates(engine::Random& random, Quest quest) {
    const int first = kGroupSize * quest.group;
    return random.Shuffled(kit::Numbers(first, first + kGroupSize - 1));
}

/// The question that the parent chose, or else the head of the order. Either way it goes to the end of the order.
inline int TakeQuest(std::vector<int>& order, std::optional<int> chosen) {
    const int quest = chosen.value_or(order.at(0));
    std::erase(order, quest);
    order.push_back(quest);
    return quest;
}

}  // namespace OTT_JuYuanTongXingZheng_1_0
