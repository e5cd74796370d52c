// The review: the quiz's missed questions again, without a clock and until each is right; then the unit's summary.
#include "kit/quiz/picture_pair.h"
#include "kit/quiz/unit_content.h"
#include "shell/navigator/navigator.h"

namespace CommonGame_2_0 {

using namespace engine;
using namespace kit;

// Each step starts the next: AskAgain ends with input open, a pick leads to Answered, and Answered
// either reopens input, moves to the next mistake or goes to Close.
class AgainDaTi_Controller : public PicturePair {
public:
    ClipPtr _clip_bad;
    ClipPtr _clip_zongjieshibai;     // the lead-in to the first question
    ClipPtr _clip_zongjiechenggong;  // the closing praise
    Ref<Node> zongjie_Panel;         // the summary
    std::vector<Ref<Image>> summary_slots;
    Ref<Node> jojo;  // who speaks the praise
    Ref<Animator> jojo_anim;

private:
    void Begin() override {
        const UnitFiles unit = CurrentUnit();
        for (int i = 0; i < kSummaryPictures; ++i) summary_slots.at(i)->picture = LoadPicture(unit.SummaryPicture(i));
        // A missing or damaged record counts as an empty one. It has no mistakes, so the scene
        // goes straight to the summary.
        answer_Record = AnswerRecord::Load(unit.RecordKey()).value_or(AnswerRecord());
        mistakes_ = answer_Record.Mistakes();
        Run(mistakes_.empty() ? Close() : AskAgain());
    }

    Task<> AskAgain() {
        // Two numberings meet here. `_ti_index` counts through the mistakes and gives the number
        // on screen, while `index` is the place in the original quiz and selects the question and
        // its voice. With mistakes 2 and 5, the second round shows number 2 but asks question 5.
        const int index = mistakes_[_ti_index];
        Show(_ti_index + 1, answer_Record.Question(index));
        if (_ti_index == 0) {
            co_await Seconds(1);
            co_await _audio->PlayToEnd(_clip_zongjieshibai);
        }
        co_await Ask(index);
    }

    Task<> Answered(Ref<Node> option, bool right) override {
        // A wrong pick leaves `_ti_index` alone and only reopens input, so the same question stays
        // up and is not spoken again.
        if (!right) {
            _audio->Play(_clip_bad);
            option->Get<Animator>().Trigger("doudong");
            co_await Seconds(1);
            co_return OpenInput();
        }
        ShowMark(option, true);
        co_await Seconds(0.5);
        // The index is raised before the test. With two mistakes, the first right answer makes it
        // 1 and asks again; the second makes it 2 and falls through to the summary.
        if (++_ti_index < std::ssize(mistakes_)) co_return co_await AskAgain();
        Log::Debug("答完了");
        co_await Seconds(2);
        co_await Close();
    }

    // Reached after the last mistake, or directly from Begin when there are none. The speaker's
    // animation brackets the praise, and the scene moves on three seconds after it.
    Task<> Close() {
        zongjie_Panel->Show();
        jojo->Show();
        co_await Seconds(0.3);
        jojo_anim->SetInteger("speek", 1);
        co_await _audio->PlayToEnd(_clip_zongjiechenggong);
        jojo_anim->SetInteger("speek", 0);
        co_await Seconds(3);
        Navigator::Next();
    }

    AnswerRecord answer_Record;
    std::vector<int> mistakes_;
    int _ti_index = 0;  // the current one of them
};

COMPONENT(AgainDaTi_Controller, PicturePair) {
    FIELD(_clip_bad);
    FIELD(_clip_zongjieshibai);
    FIELD(_clip_zongjiechenggong);
    FIELD(zongjie_Panel);
    FIELD(summary_slots);
    FIELD(jojo);
    FIELD(jojo_anim);
}

}  // namespace CommonGame_2_0
