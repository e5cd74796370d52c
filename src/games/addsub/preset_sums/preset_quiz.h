#pragma once

#include "kit/kit.h"

namespace kit {

/// Asks the five questions that its scene holds, in random order.
class PresetQuiz : public TimedQuiz {
public:
    /// The stems, each five parts joined by commas, and their answers.
    std::vector<std::string> tigan_str_list;
    std::vector<int> daan_index_list;
    /// A text for each part.
    std::vector<Ref<Text>> tigan_parts;
    Ref<Text> daan_Text;

private:
    void InitData() override;
    void InitView() override;
    Task<> DelayQiPao() override;
    Task<> DoTrue(Ref<Node> option) override;
    Task<> DoFalse(Ref<Node> option) override { return Refuse(option); }

    std::vector<int> random_index_list_Now;
};

}  // namespace kit
