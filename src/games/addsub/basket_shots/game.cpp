// Pimo shoots the ball that the child picks. Only the one that carries the chain's result goes in.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Shuzilankuang_1_0 {

using namespace kit;

/// Where a shot comes down on the hoop, and where it then reaches the ground, in pixels.
struct Flight {
    Vec2 hoop{0}, ground{0};
    /// How high the rim throws it back up.
    float rebound = 0;
};

RECORD(Flight) {
    FIELD(hoop);
    FIELD(ground);
    FIELD(rebound);
}

class GameLogic : public AwaitedFlow {
public:
    Ref<Text> question, answer;
    Ref<Node> ball, hand;
    Flight score;
    std::vector<Flight> misses;
    ClipPtr toulan, cheer;  // the shot, and the crowd

private:
    void SetUp() override {
        pause_between = 1;
        UsePhone(Together::ShellDriven);
    }

    PhonePage Choices() override { return PhonePage::NumberTexts(Numbers(0, 9)); }

    void ClearForParent() override {
        question->Set("");
        answer->Set("");
        content->Hide();
        ball->Hide();
    }

    Task<> Ask() override {
        data_ = parent_choice ? DrawQuestionFor(Dice(), parent_choice->Number()) : DrawQuestion(Dice());
        question->Set(data_.chain.Text() + "=");
        Label(Options(), data_.options);
        OfferBalls();
        co_await Seconds(0.5);
    }

    void OfferBalls() {
        answer->Set("?");
        ball->Hide();
        content->Show();
    }

    bool IsRight(int index) override { return data_.options[index] == data_.answer; }

    Task<> DoRight(int index) override {
        co_await Shoot(index, right, score);
        anim->PlayState(kCheer);
        co_await voice->PlayToEnd(cheer);
    }

    Task<> DoWrong(int index) override {
        CloseInput();  // the cursor would point at balls that are gone
        co_await Shoot(index, wrong, Dice().Pick(misses));
        anim->PlayState(kDroop);
        OfferBalls();
    }

    Task<> BeforeHelp(int index) override {
        co_await DoWrong(index);
        co_await Seconds(1);
    }

    Task<> Shoot(int index, ClipPtr verdict, Flight flight) {
        content->Hide();
        Reveal(answer, data_.options[index]);
        LabelOf(ball).Set(data_.options[index]);
        ball->SetWorldPosition(Options()[index]->WorldPosition());
        ball->Show();
        Play(MoveTo(ball, hand, 0.2f));
        co_await voice->PlayToEnd(verdict);

        anim->Trigger("shoot");
        co_await JumpLocalTo(ball, hand->LocalPosition(), -110, 3, 1.5f);  // dribbling
        voice->Play(toulan);
        co_await JumpLocalTo(ball, flight.hoop, 260, 1, 0.7f);
        co_await JumpLocalTo(ball, flight.ground, flight.rebound, 1, 0.5f);
        co_await JumpLocalTo(ball, flight.ground, 50, 1, 0.3f);
    }

    Data data_{};
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(question);
    FIELD(answer);
    FIELD(ball);
    FIELD(hand);
    FIELD(score);
    FIELD(misses);
    FIELD(toulan);
    FIELD(cheer);
}

}  // namespace OTT_Shuzilankuang_1_0
