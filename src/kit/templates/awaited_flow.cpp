/*
 * Plays a game of questions as a chain of awaited steps. A click that TakePick accepts starts
 * DoResult, which leads to Solve or Miss; Solve goes on to the next question or the ending, and
 * Miss opens input again. Input stays closed while voices play.
 */
#include "kit/templates/awaited_flow.h"

#include "kit/templates/options.h"

namespace kit {

using namespace engine;

COMPONENT(AwaitedFlow, MiniGame) {
    FIELD(content);
    FIELD(voice);
    FIELD(right);
    FIELD(wrong);
    FIELD(tryagain);
    FIELD(goodjob);
    OPTIONAL_FIELD(anim);
}

void AwaitedFlow::Prepare() {
    for (int index = 0; const Ref<Node>& option : Options()) {
        // The index is captured by value. Options() is read anew later, so the buttons must keep
        // the order they have here.
        option->Get<Button>().on_click.Add(this, [this, index] {
            if (TakePick()) Begin(DoResult(index));
        });
        ++index;
    }
    ResetProgress();
}

void AwaitedFlow::ResetProgress() {
    solved = 0;
    ShowStars(-1);
    PrepareData();
}

Task<> AwaitedFlow::PoseQuestion() {
    wrong_tries = 0;
    ShowStars(solved);
    co_await Ask();
    co_await NextFrame();
    OpenInputAtFirst();
}

Task<> AwaitedFlow::Solve(int index) {
    co_await DoRight(index);
    // The count rises before the test, so the last right answer goes to the ending without the
    // pause.
    if (++solved >= kQuestions) co_return co_await ShowAnswerAndLeave(0);
    if (pause_between > 0) co_await Seconds(pause_between);
    co_await NextQuestion();
}

Task<> AwaitedFlow::Miss(int index) {
    // The count is reset only by a new question, so once the help has come, each further miss
    // brings it again.
    if (++wrong_tries < kTriesBeforeHelp) {
        KeepCursor();
        co_await DoWrong(index);
    } else {
        co_await BeforeHelp(index);
        co_await Help();
    }
    OpenInput();
}

Task<> AwaitedFlow::DoRight(int) {
    co_await voice->PlayToEnd(right);
    co_await Praise();
}

Task<> AwaitedFlow::DoWrong(int index) {
    co_await Refuse(index);
    Mood(kDroop);
    co_await voice->PlayToEnd(tryagain);
    Mood(kIdle);
}

Task<> AwaitedFlow::BeforeHelp(int index) {
    Options().at(index)->Get<Animator>().Trigger("wrong");
    co_return;
}

Task<> AwaitedFlow::Praise() {
    Mood(kCheer);
    co_await voice->PlayToEnd(goodjob);
    Mood(kIdle);
}

Task<> AwaitedFlow::Refuse(int index) {
    Options().at(index)->Get<Animator>().Trigger("wrong");
    co_await voice->PlayToEnd(wrong);
}

std::vector<Ref<Node>> AwaitedFlow::Options() const { return ButtonsUnder(content); }

void AwaitedFlow::Mood(const char* state) const {
    if (anim) anim->PlayState(state);
}

}  // namespace kit
