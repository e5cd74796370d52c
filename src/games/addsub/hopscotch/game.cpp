// Pimo hops along the numbered squares, forward for an addition and back for a subtraction. Where will she land?
#include "kit/kit.h"
#include "question.h"

namespace OTT_Pimotiaofangzi_1_0 {

using namespace kit;

class GameLogic : public AwaitedFlow {
public:
    Ref<Text> op, answer;
    std::vector<ClipPtr> number;  // what each square says when it is picked
    ClipPtr leap;

private:
    Task<> Ask() override {
        data_ = DrawMove(Dice(), data_.end);
        op->Set(data_.op);
        Reveal(answer, data_.answer);
        co_return;
    }

    bool IsRight(int index) override { return index == data_.end; }

    Task<> DoResult(int index) override {
        voice->PlayOneShot(number.at(index));
        return AwaitedFlow::DoResult(index);
    }

    Task<> DoRight(int index) override {
        Options()[index]->Get<Animator>().Trigger("right");
        co_await voice->PlayToEnd(right);
        co_await Seconds(1);
        const Ref<Node> pimo = anim->Self();
        const Vec2 goal = Options()[index]->Child("seat")->WorldPosition();
        pimo->scale.x = pimo->WorldPosition().x > goal.x ? -1 : 1;
        anim->Trigger("zuoshang");
        voice->Play(leap);
        co_await JumpTo(pimo, goal, 2, 1, 1);
        co_await Seconds(1);
    }

    Task<> DoWrong(int index) override { return Refuse(index); }

    Task<> BeforeHelp(int index) override {
        co_await Refuse(index);
        co_await Seconds(1);
    }

    Data data_{};  // the walk begins on square 0
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(op);
    FIELD(answer);
    FIELD(number);
    FIELD(leap);
}

}  // namespace OTT_Pimotiaofangzi_1_0
