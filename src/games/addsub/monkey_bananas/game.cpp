// The child feeds the monkey, a banana a press, until it has had as many as it asked for. No press is wrong.
#include "kit/kit.h"
#include "question.h"
#include "shell/video/sound_queue_async.h"

namespace OTT_Xiaohouchixiangjiao_1_0 {

using namespace kit;

class GameLogic : public AwaitedFlow {
public:
    Ref<RootScene::SoundQueueAsync> sqa;
    ClipPtr add, eat;
    std::vector<ClipPtr> number_eat;  // the monkey's wishes, from 1
    /// From 0. Two is another word when it counts things, so the sentence needs both.
    std::vector<ClipPtr> number, number_of_bananas;
    Ref<Node> contentUp, contentDown;  // the bananas, and the marks that eaten ones leave
    Ref<Node> trigger, mouse;          // the feed button, and the monkey's mouth
    Ref<Node> pop, result;             // the speech bubble, and the result card
    Ref<Text> count;

private:
    void SetUp() override { UsePhone(Together::ShellDriven); }
    PhonePage Choices() override { return PhonePage::NumberTexts(Numbers(1, kMostOnThePlate)); }
    void ClearForParent() override { SetContent(0); }

    Task<> Ask() override {
        data_ = parent_choice ? DrawPlateFor(Dice(), parent_choice->Number()) : DrawQuestion(Dice());
        SetContent(data_.sum);
        LabelOf(pop).Set(fmt::format("我想吃{}根香蕉", data_.num0));
        pop->Show();
        anim->PlayState("speek=1");
        co_await voice->PlayToEnd(number_eat.at(data_.num0 - 1));
        anim->PlayState(kIdle);
    }

    void SetContent(int bananas) {
        on_plate_ = bananas;
        count->Set(bananas);
        ShowFirst(contentUp, bananas);
        ShowFirst(contentDown, 0);
        trigger->SetActive(bananas > 0);
        pop->Hide();
        result->Hide();
    }

    bool IsRight(int) override { return true; }

    Task<> DoResult(int index) override {
        const bool last = --on_plate_ == data_.Left();
        last ? trigger->Hide() : KeepCursor();
        co_await Eat(contentUp->Child(on_plate_));
        if (last) co_return co_await Solve(index);
        OpenInput();
    }

    Task<> Eat(Ref<Node> banana) {
        const Vec2 place = banana->position;
        contentDown->Child(banana->Index())->Show();
        anim->Trigger("chi");
        voice->PlayOneShot(add);
        co_await MoveTo(banana, mouse, 0.5f);
        voice->PlayOneShot(eat);
        banana->Hide();
        banana->position = place;
        Reveal(count, on_plate_);
    }

    Task<> DoRight(int index) override {
        co_await Seconds(3);
        pop->Hide();
        co_await AwaitedFlow::DoRight(index);

        const int total = data_.sum, eaten = data_.num0, left = data_.Left();
        const std::string equation = fmt::format("{}-{}={}", total, eaten, left);
        LabelOf(result->Child("equation")).Set(equation);
        LabelOf(result->Child("sentence"))
            .Set(fmt::format("盘子里共有{}根香蕉，小猴吃了{}根，还剩下{}根，列成算式就是{}。", total, eaten, left,
                             equation));
        result->Show();
        co_await sqa->WaitPlay({number_of_bananas.at(total), number_of_bananas.at(eaten), number_of_bananas.at(left),
                                number.at(total), number.at(eaten), number.at(left)});
        co_await Seconds(5);
    }

    Data data_{};
    int on_plate_ = 0;
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(sqa);
    FIELD(add);
    FIELD(eat);
    FIELD(number_eat);
    FIELD(number);
    FIELD(number_of_bananas);
    FIELD(contentUp);
    FIELD(contentDown);
    FIELD(trigger);
    FIELD(mouse);
    FIELD(pop);
    FIELD(result);
    FIELD(count);
}

}  // namespace OTT_Xiaohouchixiangjiao_1_0
