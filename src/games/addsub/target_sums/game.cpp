// The bee fills its jar from the flower whose addition makes the number on the jar.
#include "kit/kit.h"

namespace OTT_Caifengmi_1_0 {

using namespace kit;

class CFM_Controller : public TimedQuiz {
public:
    Ref<Text> daan_Text;  // the target
    Ref<Node> bee, honey, texiao;

private:
    // DoTrue flies the bee away from this place, so it is remembered for the way back.
    void SetUp() override { hive_ = bee->WorldPosition(); }

    void InitView() override {
        // The upper bound is left out, so the target is 2 to 20.
        daan_index = Dice().Range(2, 21);
        additions_ = DrawAdditionsFor(Dice(), daan_index, Numbers(2, 20));
        honey->Hide();
        daan_Text->Set(daan_index);
        Label(Options(), additions_.texts);
    }

    Task<> DelayQiPao() override {
        daan_Text->Self()->Reshow();
        co_await PlayFor(_clip_ber, 0.5f);
    }

    // The place of the flower decides, not its sum, so the labels must stay in the order of
    // additions_.texts.
    bool IsRight(Ref<Node> flower) override { return flower->Index() == additions_.right; }

    Task<> DoTrue(Ref<Node> flower) override {
        texiao->SetWorldPosition(flower->WorldPosition());
        texiao->Reshow();
        // The flight takes 0.5 + 0.4 + 0.6 = 1.5 seconds and is not awaited, so the sound and the
        // honey come while the bee is still under way.
        Play(Sequence()
                 .Append(MoveTo(bee, flower->WorldPosition() + Vec2(0, 1.5f), 0.5f))
                 .Pause(0.4f)
                 .Append(MoveTo(bee, hive_, 0.6f)));
        co_await PlayFor(_clip_good, 0.5f);
        honey->Show();
        co_await Seconds(1);
    }

    Task<> DoFalse(Ref<Node> flower) override {
        co_await Seconds(0.4);
        co_await Refuse(flower);
    }

    AdditionsForTarget additions_;
    Vec2 hive_{0};
};

COMPONENT(CFM_Controller, TimedQuiz) {
    FIELD(daan_Text);
    FIELD(bee);
    FIELD(honey);
    FIELD(texiao);
}

}  // namespace OTT_Caifengmi_1_0
