// Tidying up: the toy on the rug goes on the shelf, to the left or to the right of the one that is there.
#include "kit/kit.h"
#include "question.h"

namespace OTT_WanJuWangGuo_1_0 {

using namespace kit;

class GameLogic : public QuestionMachine {
public:
    std::vector<PicturePtr> toys;
    std::vector<ClipPtr> _audio_questions;  // by row of _look_table
    /// The toy on the shelf, and the one to be placed, which waits at `_option`.
    Ref<Image> reference, toy;
    Ref<Node> _option;
    Ref<Animator> mascot;

private:
    void SetUp() override { UseAskAgain(); }

    void DoStart() override { _next_quest = Dice().Shuffled(Numbers(0, std::ssize(_look_table) - 1)); }

    Task<> Ask() override {
        _quest = Cycle(_next_quest);
        const Quest& quest = _look_table[_quest];
        _right_index = quest.side;
        reference->picture = toys.at(quest.reference);
        toy->picture = toys.at(quest.toy);
        toy->Self()->SetWorldPosition(_option->WorldPosition());

        co_await Sequence()
            .Append(PopIn(reference->Self(), 0.4f))
            .Append(PopIn(toy->Self(), 0.4f))
            .Append(FadeTo(_options, 1, 0.4f));
        co_await AskAgain();
        // The first question is heard out before its slots appear.
        _options->Show();
    }

    Task<> AskAgain() override { co_await Sound(_audio_questions.at(_quest), 1); }

    Task<> RightFeedback(int index) override {
        _audio_source->PlayOneShot(_ae_right);
        co_await Sequence()
            .Append(MoveTo(toy->Self(), _options->Child(index), 1))
            .Insert(0.9f, FadeTo(_options, 0, 0.1f));
        mascot->Trigger("true");
        co_await Tools::DOShakeScale(toy->Self(), 0.5f, 0.1f, 0, 0.5f);
        co_await Seconds(1);
    }

    std::vector<int> _next_quest;
    int _quest = 0;
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(toys);
    FIELD(_audio_questions);
    FIELD(reference);
    FIELD(toy);
    FIELD(_option);
    FIELD(mascot);
}

}  // namespace OTT_WanJuWangGuo_1_0
