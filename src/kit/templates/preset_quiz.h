// PresetQuiz: a TimedQuiz whose five stems are written in its scene, asked in random order. The stem shows in five
// texts, with a "?" where the answer goes; the answer shows there once it is found.
#pragma once

#include <string>
#include <vector>

#include "kit/templates/timed_quiz.h"

namespace kit {

class PresetQuiz : public TimedQuiz {
public:
    /// The stems, each five parts joined by commas, and their answers.
    std::vector<std::string> tigan_str_list;
    std::vector<int> daan_index_list;
    /// A text for each part.
    std::vector<engine::Ref<engine::Text>> tigan_parts;
    engine::Ref<engine::Text> daan_Text;

private:
    void InitData() override;
    void InitView() override;
    engine::Task<> DelayQiPao() override;
    engine::Task<> DoTrue(engine::Ref<engine::Node> option) override;
    engine::Task<> DoFalse(engine::Ref<engine::Node> option) override { return Refuse(option); }

    std::vector<int> random_index_list_Now;
};

}  // namespace kit
