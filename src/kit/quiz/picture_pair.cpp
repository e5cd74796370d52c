/*
 * Runs the cycle of showing a question, speaking it, opening input and taking one pick. Derived
 * classes start the cycle in Begin and decide in Answered how it goes on. Input stays closed from
 * a pick until it is opened again.
 */
#include "kit/quiz/picture_pair.h"

#include "kit/quiz/unit_content.h"
#include "kit/templates/options.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;

COMPONENT(PicturePair, Component) {
    FIELD(_audio);
    FIELD(_clip_da);
    FIELD(tibiao_text);
    FIELD(tigan_text);
    FIELD(xuanxiang_Panel);
    FIELD(zhezhaoPanel);
    FIELD(rowMajorNavi);
    FIELD(shou_pos_list);
    METHOD(LeftBtnClick);
    METHOD(Right_BtnClick);
}

void ShowPictures(Ref<Node> sides, const QuizQuestion& question) {
    for (const auto& side : sides->Children()) {
        PictureOf(side).ShowAtNativeSize(LoadPicture(UnitFiles::QuizPicture(question.NameOn(side->Index()))));
        side->Child("tick")->Hide();
        side->Child("cross")->Hide();
    }
}

void ShowMark(Ref<Node> node, bool right) { node->Child(right ? "tick" : "cross")->Show(); }

// Begin comes last, so derived classes find the navigator attached and input closed.
void PicturePair::OnStart() {
    Navigator::Do("AttachCursorNavi", rowMajorNavi, nullptr);
    CloseInput();
    rowMajorNavi->HideCursor(0);
    Begin();
}

void PicturePair::Show(int number, const QuizQuestion& question) {
    shown_ = question;
    tibiao_text->Set(number);
    tigan_text->Set(question.text);
    ShowPictures(xuanxiang_Panel, question);
}

Task<> PicturePair::Ask(int index) {
    co_await _audio->PlayToEnd(LoadVoice(CurrentUnit().QuizVoice(index)));
    OpenInput();
    rowMajorNavi->Focus(shou_pos_list.at(0));
}

// The flag, the mask and the navigator change together; Pick relies on the flag alone.
void PicturePair::SetInputOpen(bool open) {
    input_open_ = open;
    zhezhaoPanel->SetActive(!open);
    rowMajorNavi->SetEnabled(open);
}

// Closing input first makes a second click return at once. StopRoutines must precede Run, or it
// would end the new Answered routine too. The volume is restored because a stopped routine may
// have lowered it and not reached its own reset.
void PicturePair::Pick(Ref<Node> option) {
    if (!input_open_) return;
    CloseInput();
    StopRoutines();
    _audio->volume = 1;
    _audio->Play(_clip_da);
    Run(Answered(option, shown_.IsRight(option->Index())));
}

}  // namespace kit
