// What the rocket game and its two variants share: a sentence whose two empty blanks are filled one after the other
// and then judged. A parent who joins gives the first number.
#pragma once

#include "kit/kit.h"
#include "question.h"

namespace OTT_FaSheHuoJian_1_0 {

using namespace kit;

class Sentences : public QuestionMachine {
public:
    /// The sum and its two addends. Each has a child "mark", its question mark.
    std::vector<Ref<Node>> _blanks;

protected:
    explicit Sentences(int cards) : cards_(cards) {}

    /// Takes the number on a card to a blank.
    virtual Task<> Fly(Ref<Node> card, Ref<Node> blank);
    /// Both numbers have been picked.
    bool Complete() const { return _answers.size() == 2; }

    bool ParentPosesQuestions() const override { return false; }
    bool CanUsePhone() const override { return _answers.empty(); }
    PhonePage Choices() override { return PhonePage::Numbers(_cands1); }
    /// Sends Choices() to the phone.
    virtual void OfferFirstNumbers() { PushButtons(); }
    /// Whether the focus goes to the first card for the second pick.
    virtual bool RefocusForSecondPick() const { return PlayingTogether(); }

    void SyncViews() override;

private:
    Task<> Ask() final;
    Task<> ReAsk() final;
    Task<> Feedback(int index) final;
    void ClearPicks();

    int cards_;
    Sentence _quest{};
    std::vector<int> _cands1, _cands2;  // the cards of the first and the second pick
    std::vector<int> _answers;
};

}  // namespace OTT_FaSheHuoJian_1_0
