// The child shares Pimo's peaches between the puppy and the piglet, one a press. Every split is right.
#include <array>

#include "kit/kit.h"
#include "shell/video/sound_queue_async.h"

namespace OTT_Shiwukeyizhemefen_1_0 {

using namespace kit;

class GameLogic : public AwaitedFlow {
public:
    Ref<RootScene::SoundQueueAsync> sqa;
    ClipPtr tip, add;
    /// From 0. Two is another word when it counts things, so the sentence needs both.
    std::vector<ClipPtr> number, number_of_peaches;
    Ref<Text> qusetion;  // how many there are to share
    Ref<Node> supply, result;
    /// Like the two buttons: the puppy's, then the piglet's.
    std::vector<Ref<Node>> plates;
    std::vector<Ref<Text>> counts;
    std::vector<Ref<Animator>> animals;

private:
    Task<> Ask() override {
        total_ = Dice().Range(1, 10);
        shares_ = {};
        result->Hide();
        Reveal(qusetion, total_);
        ShowFirst(supply, total_);
        for (const auto& plate : plates) ShowFirst(plate, 0);
        for (const auto& count : counts) count->Set(0);
        co_return;
    }

    bool IsRight(int) override { return true; }

    Task<> DoResult(int side) override {
        const bool first = Given() == 0;
        Give(side);
        if (first) {
            co_await Seconds(0.5);
            voice->Play(tip);
        }
        if (Given() == total_) co_return co_await Solve(side);
        // The cursor crosses over once, to show that the other animal may have some too.
        if (first) co_return OpenInput(Options()[1 - side]);
        Run(Rest(Options()[side]->Get<Button>()));
        OpenInput();
    }

    int Given() const { return shares_[0] + shares_[1]; }

    void Give(int side) {
        const Ref<Node> peach = plates[side]->Child(shares_[side]++), taken = supply->Child(total_ - Given());
        const Vec2 place = peach->WorldPosition();
        taken->Hide();
        peach->Show();
        peach->SetWorldPosition(taken->WorldPosition());
        Play(JumpTo(peach, place, 1, 1, 0.4f));
        Reveal(counts[side], shares_[side]);
        animals[side]->Trigger("dui");
        voice->PlayOneShot(add);
    }

    /// Keeps a double press from giving two.
    static Task<> Rest(Ref<Button> button) {
        button->interactable = false;
        co_await Seconds(1);
        button->interactable = true;
    }

    Task<> DoRight(int) override {
        co_await Until([this] { return !voice->Playing(); });  // the hint may still be speaking
        const int puppy = shares_[0], piglet = shares_[1];
        const std::string equation = fmt::format("{}+{}={}", puppy, piglet, total_);
        LabelOf(result->Child("equation")).Set(equation);
        LabelOf(result->Child("sentence"))
            .Set(fmt::format("Pimo分给了小狗{}个桃子，分给了小猪{}个桃子，共分给小动物们{}个桃子，列成算式就是{}。",
                             puppy, piglet, total_, equation));
        result->Show();
        co_await voice->PlayToEnd(right);
        co_await sqa->WaitPlay({number_of_peaches.at(puppy), number_of_peaches.at(piglet), number_of_peaches.at(total_),
                                number.at(puppy), number.at(piglet), number.at(total_)});
        co_await Seconds(5);
    }

    int total_ = 0;
    std::array<int, 2> shares_{};
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(sqa);
    FIELD(tip);
    FIELD(add);
    FIELD(number);
    FIELD(number_of_peaches);
    FIELD(qusetion);
    FIELD(supply);
    FIELD(result);
    FIELD(plates);
    FIELD(counts);
    FIELD(animals);
}

}  // namespace OTT_Shiwukeyizhemefen_1_0
