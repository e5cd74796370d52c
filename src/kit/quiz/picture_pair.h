// PicturePair: what the quiz and its review share, a spoken question that is answered by one of two pictures.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "input/navigation/row_major_navi.h"
#include "kit/quiz/answer_record.h"

namespace kit {

/// Puts a question's pictures into the children "picture" of the two children of `sides`, and hides their marks.
void ShowPictures(engine::Ref<engine::Node> sides, const QuizQuestion& question);
/// Shows a node's child "tick" or its child "cross".
void ShowMark(engine::Ref<engine::Node> node, bool right);

class PicturePair : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audio;
    engine::ClipPtr _clip_da;                   // the sound of choosing
    engine::Ref<engine::Text> tibiao_text;      // the question's number
    engine::Ref<engine::Text> tigan_text;       // its words
    engine::Ref<engine::Node> xuanxiang_Panel;  // the left and the right option
    engine::Ref<engine::Node> zhezhaoPanel;     // the mask that takes every click while input is closed
    engine::Ref<input::RowMajorNavi> rowMajorNavi;
    std::vector<engine::Ref<engine::Node>> shou_pos_list;  // the cursor starts at the first

    void LeftBtnClick(engine::Ref<engine::Node> obj) { Pick(obj); }
    void Right_BtnClick(engine::Ref<engine::Node> obj) { Pick(obj); }

protected:
    /// Runs as the scene starts, with input closed.
    virtual void Begin() = 0;
    /// Follows a pick, which has closed input and ended every routine.
    virtual engine::Task<> Answered(engine::Ref<engine::Node> option, bool right) = 0;

    void Show(int number, const QuizQuestion& question);
    /// Speaks the unit's question of that index, then opens input.
    engine::Task<> Ask(int index);
    void OpenInput() { SetInputOpen(true); }
    void CloseInput() { SetInputOpen(false); }

    void OnStart() final;

private:
    void Pick(engine::Ref<engine::Node> option);
    void SetInputOpen(bool open);

    QuizQuestion shown_;
    bool input_open_ = false;
};

}  // namespace kit
