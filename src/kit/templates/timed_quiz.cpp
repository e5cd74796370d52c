/*
 * Runs a quiz as a chain of coroutines. A tap that TakePick accepts is judged and begins either
 * Solve or Miss: Solve moves `ti_index` on and goes to the next question or ends the game, while
 * Miss gives feedback and opens input again on the same question. The waits in PlayFor set the
 * pace, since each step awaits the one before.
 */
#include "kit/templates/timed_quiz.h"

#include "kit/templates/options.h"

namespace kit {

using namespace engine;

COMPONENT(TimedQuiz, MiniGame) {
    FIELD(_audio);
    FIELD(_clip_good);
    FIELD(_clip_bad);
    FIELD(_clip_ber);
    FIELD(_clip_nizhenbang);
    FIELD(_clip_zaishishi);
    FIELD(_clip_dati);
    OPTIONAL_FIELD(_clip_laba);
    FIELD(xuanxiang_Group);
    OPTIONAL_FIELD(mascot);
    METHOD(BtnClick);
    METHOD(AgainBtnClick);
}

void TimedQuiz::Prepare() {
    ResetProgress();
    LayOut();
}

void TimedQuiz::ResetProgress() {
    ti_index = 0;
    ShowStars(0);
    InitData();
}

void TimedQuiz::LayOut() {
    false_click = 0;
    InitView();
    ShowStars(ti_index);
}

Task<> TimedQuiz::PoseQuestion() {
    LayOut();
    return Present();
}

Task<> TimedQuiz::Present() {
    co_await (parent_choice ? Double_Model_DelayAudioChuTi() : DelayQiPao());
    OpenInputAtFirst();
}

void TimedQuiz::BtnClick(Ref<Node> _obj) {
    if (TakePick()) Judge(IsRight(_obj), _obj);
}

void TimedQuiz::AgainBtnClick() { StartOver(); }

Task<> TimedQuiz::Solve(Ref<Node> option) {
    co_await DoTrue(option);
    // Counted before the test, so the last right answer leaves `ti_index` equal to `kQuestions`
    // and falls through to the end of the game.
    if (++ti_index < kQuestions) co_return co_await NextQuestion();
    GameOver();
    co_await DelayNext();
}

Task<> TimedQuiz::Miss(Ref<Node> option) {
    ++false_click;
    ++misses;
    co_await DoFalse(option);
    if (NeedsHelp()) co_await Help();
    co_await ClearTry();
    OpenInput();
}

Task<> TimedQuiz::Double_Model_DelayAudioChuTi() { return PlayFor(_clip_dati, 3); }

// Compared as text: for the answer 7 the label must read "7", and "07" would be wrong.
bool TimedQuiz::IsRight(Ref<Node> option) { return LabelOf(option).text == std::to_string(daan_index); }

Task<> TimedQuiz::DoTrue(Ref<Node>) {
    co_await PlayFor(_clip_good, 1);
    co_await Praise();
}

Task<> TimedQuiz::DoFalse(Ref<Node> option) {
    co_await Refuse(option);
    co_await Encourage();
}

Task<> TimedQuiz::PlayFor(ClipPtr clip, float seconds) {
    _audio->Play(clip);
    // Only a clip with words can lengthen the wait: with `seconds` 3, words of 4.2 seconds wait
    // 4.2, a wordless sound of the same length 3.
    co_await Seconds(clip && !clip->Words().empty() ? std::max(seconds, clip->Length()) : seconds);
}

Task<> TimedQuiz::Praise(float seconds) {
    if (mascot) mascot->Trigger("true");
    co_await PlayFor(_clip_nizhenbang, seconds);
}

Task<> TimedQuiz::Refuse(Ref<Node> option, float seconds) {
    option->Get<Animator>().Trigger("doudong");
    co_await PlayFor(_clip_bad, seconds);
}

Task<> TimedQuiz::Encourage(float seconds) {
    if (mascot) mascot->Trigger("false");
    co_await PlayFor(_clip_zaishishi, seconds);
}

std::vector<Ref<Node>> TimedQuiz::Options() const { return ButtonsUnder(xuanxiang_Group); }

}  // namespace kit
