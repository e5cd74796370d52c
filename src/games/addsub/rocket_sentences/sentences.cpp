/*
 * Plays a sentence in two picks on one row of option cards. Ask draws the sentence and the first
 * numbers, then Feedback runs once for each pick. The length of _answers tells which pick is on,
 * and with it the blank to fill and the card list to read, so ClearPicks has to empty it before a
 * new try.
 */
#include "sentences.h"

namespace OTT_FaSheHuoJian_1_0 {

COMPONENT(Sentences, QuestionMachine) { FIELD(_blanks); }

void Sentences::SyncViews() {
    FrameOnly(_blanks, _state == State::Wait ? _blanks[_quest.BlankOf(_answers.size())] : nullptr);
}

void Sentences::ClearPicks() {
    _answers.clear();
    for (int i = 0; i < std::ssize(_blanks); ++i) {
        const bool given = i == _quest.given_blank;
        LabelOf(_blanks[i]).Set(given ? std::to_string(_quest.given) : "");
        _blanks[i]->Child("mark")->scale = Vec2(given ? 0 : 1);
    }
    Label(_options->Children(), _cands1);
}

Task<> Sentences::Ask() {
    _quest = DrawSentence(Dice());
    _cands1 = DrawFirstCards(Dice(), _quest, cards_);
    OfferFirstNumbers();
    const auto cards = MakeOptions(cards_);
    ClearPicks();

    Sequence build;
    for (const auto& blank : _blanks) build.Append(PopIn(blank, 0.3f));
    co_await build.Append(PopIn(cards, 0.3f));
}

// Keeps _quest and _cands1, so the same sentence returns with its first cards, whose labels the
// second pick had replaced.
Task<> Sentences::ReAsk() {
    ClearPicks();
    return Wait(false);
}

Task<> Sentences::Fly(Ref<Node> card, Ref<Node> blank) {
    co_await FlyLabel(card, blank, 0.5f);
    blank->Child("mark")->scale = Vec2(0);
}

Task<> Sentences::Feedback(int index) {
    // Looked up before the answer is stored, as BlankOf takes the number of picks already made.
    const Ref<Node> blank = _blanks[_quest.BlankOf(_answers.size())];
    _answers.push_back((_answers.empty() ? _cands1 : _cands2).at(index));
    co_await Fly(_options->Child(index), blank);
    if (Complete()) {
        co_await Seconds(1);
        // If the sum 7 is given and 3 was picked first, only 4 is right.
        co_return co_await (_answers[1] == _quest.SecondAfter(_answers[0]) ? Solve(index) : Miss(index));
    }
    _cands2 = DrawSecondCards(Dice(), _quest, _answers[0], cards_);
    Label(_options->Children(), _cands2);
    co_await PopIn(_options->Children(), 0.3f);
    co_await Wait(RefocusForSecondPick());
}

}  // namespace OTT_FaSheHuoJian_1_0
