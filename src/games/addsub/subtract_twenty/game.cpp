// The frog jumps to the lily pad that carries the difference.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Tiaoyitiao_1_0 {

using namespace kit;

// Ask shows a subtraction and labels the pads, IsRight compares the picked label with the answer,
// and DoRight moves the frog.
class GameLogic : public AwaitedFlow {
public:
    Ref<Text> question, answer;
    Ref<Node> frog, bank;
    ClipPtr leap, splash;

private:
    void SetUp() override { pause_between = 1; }

    Task<> Ask() override {
        data_ = DrawQuestion(Dice());
        // The number taken away is derived from the other two: a minuend of 15 with the answer 7
        // reads "15-8=".
        question->Set(fmt::format("{}-{}=", data_.minuend, data_.minuend - data_.answer));
        answer->Set("?");
        Label(Options(), data_.options);
        co_return;
    }

    bool IsRight(int index) override { return data_.options[index] == data_.answer; }

    Task<> DoRight(int index) override {
        answer->Set(data_.answer);
        // Awaited, so that the leap sound does not cut in on the voice.
        co_await voice->PlayToEnd(right);
        co_await JumpOn(Options()[index]->Child("seat"));
        voice->Play(splash);
        co_await Seconds(0.9);
        co_await Praise();
        // Started without waiting, so the frog returns to the bank while the flow goes on.
        Run(JumpOn(bank));
    }

    // Shared by the leap to the pad and the way back; it ends when the frog has landed.
    Task<> JumpOn(Ref<Node> place) {
        anim->PlayState("OTT_IP_pimo_bance_zuoshang");
        voice->Play(leap);
        co_await JumpTo(frog, place->WorldPosition(), 2, 1, 0.8f);
    }

    Data data_;
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(question);
    FIELD(answer);
    FIELD(frog);
    FIELD(bank);
    FIELD(leap);
    FIELD(splash);
}

}  // namespace OTT_Tiaoyitiao_1_0
