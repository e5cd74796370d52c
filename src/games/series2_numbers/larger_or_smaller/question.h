#pragma once

#include "kit/templates/questions.h"

namespace QN_Quchunyou_1_0 {

struct Question {
    bool larger;
    /// By slot.
    std::vector<int> nums, actors;
    int right;
};

/// Takes the animal that will board out of `waiting`. Animal 0 gets the last seat if it has none yet.
inline Question DrawQuestion(engine::Random& random, std::vector<int>& waiting, bool last) {
    Question question{random.Coin(), random.Sample(kit::Numbers(1, 20), 2), random.Sample(waiting, 2)};
    question.right = question.larger == (question.nums[1] > question.nums[0]);
    if (last && std::erase(waiting, 0) > 0) {
        question.actors[question.right] = 0;
        question.actors[1 - question.right] = random.Pick(waiting);
    }
    std::erase(waiting, question.actors[question.right]);
    return question;
}

}  // namespace QN_Quchunyou_1_0
