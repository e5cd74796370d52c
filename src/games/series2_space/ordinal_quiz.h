// OrdinalQuiz: what the games about "the Nth from one end" share: three levels, the spoken question, and the bubble
// that repeats it as an arrow and a numeral. Its templates are in ordinal_quiz.theme.yaml.
#pragma once

#include "games/series2_space/ordinal_question.h"
#include "kit/kit.h"

namespace ordinals {

class OrdinalQuiz : public kit::TimedQuiz {
public:
    int nandu = 1;  // the level
    /// Has the children "from_first" and "from_last", which are arrows, and "ordinal".
    engine::Ref<engine::Node> bubble;
    /// The level chooser and the restart button, which only developer scenes show.
    engine::Ref<engine::Node> level_buttons;

    /// Each starts over: at level `_index` + 1, at the next level, and at the same level.
    void NanDunXuanZeBtn(int _index);
    void AnotherNanDu() { NanDunXuanZeBtn(nandu); }
    void AgainBtnClickWuJiBie() { AgainBtnClick(); }

protected:
    /// The clip that asks `question`.
    virtual engine::ClipPtr SpokenQuestion() const = 0;
    /// Shows the bubble and speaks the question.
    engine::Task<> Ask(float seconds);

    bool IsRight(engine::Ref<engine::Node> option) override { return option->Index() == question.place; }
    std::vector<engine::Ref<engine::Node>> Targets() override;

    Question question;
};

}  // namespace ordinals
