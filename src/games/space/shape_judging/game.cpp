// The magician pulls a thing out of her hat and names a shape. Is it that shape, yes or no?
#include "kit/kit.h"
#include "question.h"

namespace OTT_Panduanxingzhuang_1_0 {

using namespace kit;

class GameLogic : public AwaitedFlow {
public:
    ClipPtr cfx, zfx, qt;                           // the questions: a rectangle? a square? a circle?
    std::vector<PicturePtr> cfxsps, zfxsps, qtsps;  // the things of each kind
    Ref<Image> shape;
    /// Shown while the hat works, and while the right sound plays.
    Ref<Node> sfx, sfx_right;
    Ref<Animator> hat;
    Ref<Node> yes;
    ClipPtr magic;

private:
    void SetUp() override {
        UseAskAgain();
        pause_between = 1;
    }

    void PrepareData() override { dic = DrawPairings(Dice(), {cfxsps.size(), zfxsps.size(), qtsps.size()}); }

    Task<> Ask() override {
        pick = Dice().Pick(dic);
        shape->Self()->Hide();
        sfx->Show();
        hat->Trigger("conjure");
        voice->PlayOneShot(magic);
        co_await Seconds(1);

        sfx->Hide();
        shape->picture = std::array{&cfxsps, &zfxsps, &qtsps}[pick.shown]->at(pick.thing);
        shape->Self()->Show();
        co_await AskAgain();
    }

    Task<> AskAgain() override { return voice->PlayToEnd(std::array{cfx, zfx, qt}[pick.named]); }

    bool IsRight(int index) override { return (Options().at(index) == yes) == pick.IsYes(); }

    Task<> DoRight(int index) override {
        Options()[index]->Get<Animator>().Trigger("right");
        anim->PlayState(kCheer);
        sfx_right->Show();
        co_await voice->PlayToEnd(right);
        sfx_right->Hide();
    }

    Task<> DoWrong(int index) override { return Refuse(index); }

    Task<> BeforeHelp(int index) override {
        co_await Refuse(index);
        co_await Seconds(0.5);
    }

    std::vector<Data> dic;
    Data pick{};
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(cfx);
    FIELD(zfx);
    FIELD(qt);
    FIELD(cfxsps);
    FIELD(zfxsps);
    FIELD(qtsps);
    FIELD(shape);
    FIELD(sfx);
    FIELD(sfx_right);
    FIELD(hat);
    FIELD(yes);
    FIELD(magic);
}

}  // namespace OTT_Panduanxingzhuang_1_0
