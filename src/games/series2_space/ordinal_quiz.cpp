/*
 * Starts the game over at a chosen level, and shows and speaks the current question.
 */
#include "games/series2_space/ordinal_quiz.h"

namespace ordinals {

using namespace kit;

COMPONENT(OrdinalQuiz, TimedQuiz) {
    FIELD(nandu);
    FIELD(bubble);
    FIELD(level_buttons);
    METHOD(NanDunXuanZeBtn);
    METHOD(AnotherNanDu);
    METHOD(AgainBtnClickWuJiBie);
}

void OrdinalQuiz::NanDunXuanZeBtn(int _index) {
    if (!TakePick()) return;
    // AnotherNanDu passes the level itself as the index, so 1 gives 2, while 3 gives min(4, 3) and
    // stays 3.
    nandu = std::min(_index + 1, kLevels);
    StartOver();
}

// Not a coroutine: the bubble changes at the call, and the returned task covers just the clip.
// `question` must be drawn before.
Task<> OrdinalQuiz::Ask(float seconds) {
    bubble->Child("from_first")->SetActive(question.from == From::First);
    bubble->Child("from_last")->SetActive(question.from == From::Last);
    LabelOf(bubble->Child("ordinal")).Set(fmt::format("第{}", question.Ordinal()));
    bubble->Reshow();
    return PlayFor(SpokenQuestion(), seconds);
}

std::vector<Ref<Node>> OrdinalQuiz::Targets() {
    std::vector<Ref<Node>> targets = Options();
    std::ranges::copy(ButtonsUnder(level_buttons), std::back_inserter(targets));
    return targets;
}

}  // namespace ordinals
