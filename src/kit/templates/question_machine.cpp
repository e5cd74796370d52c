/*
 * Runs each question as a chain of awaited steps: Ask, Wait, then Feedback, which leads to Solve
 * or Miss. A pick by click or by phone meets in Pick, which begins Feedback as a new step. Solve
 * moves on to the next question or the end, while Miss returns to Wait through ReAsk. `_state`
 * changes through Enter, so that SyncViews sees every change.
 */
#include "kit/templates/question_machine.h"

#include "framework/tools/tweens.h"
#include "kit/facade/orv_global2_ott.h"

namespace kit {

using namespace engine;
using namespace OrvaneEngine;

COMPONENT(QuestionMachine, MiniGame) {
    FIELD(_audio_source);
    FIELD(_ae_ber);
    FIELD(_ae_right);
    FIELD(_ae_wrong);
    FIELD(_options);
    OPTIONAL_FIELD(_prefab_option);
    METHOD(Answer);
}

void QuestionMachine::JoinShell(Callback<> start) {
    OrvGlobal2::OrvSet("Reset");
    rowMajorNavi = OrvGlobal2::OrvGet<Ref<input::RowMajorNavi>>("RowMajorNavi");
    OrvGlobal2::OrvGet("ProgressBar");
    OrvGlobal2::OrvSet("Start", start);
}

void QuestionMachine::OnDialogConfirmed() {
    // The pool must exist before the first question is drawn. Later restarts call StartOver alone,
    // so it has to serve more than one round.
    DoStart();
    StartOver();
}

void QuestionMachine::ResetProgress() { ShowStars(_progress = 0); }

void QuestionMachine::Enter(State state) {
    _state = state;
    SyncViews();
}

Task<> QuestionMachine::PoseQuestion() {
    _wrong_count = 0;
    Enter(State::Ask);
    co_await Ask();
    co_await Wait(true);
}

Task<> QuestionMachine::Wait(bool first_wait) {
    Enter(State::Wait);
    // The parent's tap goes straight to Pick, because input is closed here and Answer would refuse
    // it. Begin then replaces the running step, so nothing may follow this call.
    if (PlayingTogether() && CanUsePhone()) co_return Pick((co_await AskParent(Hint::Answer)).index);
    // On a retry the focus stays on the option the child last stood on.
    first_wait ? OpenInputAtFirst() : OpenInput();
}

void QuestionMachine::Answer(int index) {
    if (TakePick()) Pick(index);
}

void QuestionMachine::Pick(int index) {
    Enter(State::Answer);
    Begin(Feedback(index));
}

Task<> QuestionMachine::Solve(int index) {
    Judged(true);
    Enter(State::Feedback);
    co_await RightFeedback(index);
    ShowStars(++_progress);
    // With `_progress` going from 4 to 5 this test fails and the game ends. GameOver comes before
    // Finish, so the phone already hears "over" during the closing pause.
    if (_progress < kQuestions) co_return co_await NextQuestion();
    GameOver();
    Enter(State::Finish);
    co_await Finish();
    Leave();
}

Task<> QuestionMachine::Miss(int index) {
    Judged(false);
    Enter(State::Feedback);
    // Lets the child move on to another option during the wrong sound, though a click is still
    // refused.
    KeepCursor();
    co_await WrongFeedback(index);
    // With a limit of 4, the fourth and eighth misses of a question bring the help, as the count
    // restarts each time. A limit of 0 is never met.
    if (++_wrong_count == TriesBeforeHelp()) {
        _wrong_count = 0;
        co_await Help();
    }
    co_await ReAsk();
}

Task<> QuestionMachine::RightFeedback(int) { co_await Sound(_ae_right, 1); }

Task<> QuestionMachine::WrongFeedback(int index) {
    _audio_source->PlayOneShot(_ae_wrong);
    co_await Tools::DOShakeRotZ(_options->Child(index), 0.5f, 5, 2);
}

Task<> QuestionMachine::Finish() { co_await Seconds(1); }

void QuestionMachine::Leave() { OrvGlobal2::OrvDo("finish"); }

int QuestionMachine::TriesBeforeHelp() const { return OrvGlobal2_OTT::WRONG_COUNT; }

Task<> QuestionMachine::Help() {
    co_await UntilCalled([](Callback<> done) { OrvGlobal2::OrvDo("help", {}, done); });
}

Task<> QuestionMachine::Speak(ClipPtr clip) {
    const std::any speech = OrvGlobal2::OrvDo("speak", clip);
    // An empty result means there is nothing to wait for. Anything else must hold a Tween, or the
    // cast throws.
    if (speech.has_value()) co_await std::any_cast<Tween>(speech);
}

std::vector<Ref<Node>> QuestionMachine::MakeOptions(size_t count) {
    // The old options must be gone at once, since the children returned below are taken to be the
    // new ones alone.
    _options->DestroyChildrenNow();
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const Ref<Node> option = _prefab_option.Instantiate(_options);
        option->name = std::to_string(i);
        // Clicks go through Answer and so through the gate, which drops a second press.
        option->GetBelow<Button>().on_click.Add(this, [this, i] { Answer(i); });
    }
    Layout::ApplyAll();
    return _options->Children();
}

Tween QuestionMachine::Sound(ClipPtr clip, float ratio) const { return Tools::DOPlayAudio(_audio_source, clip, ratio); }

}  // namespace kit
