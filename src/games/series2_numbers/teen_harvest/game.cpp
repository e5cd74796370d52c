// The sickle cuts the plot whose addition makes its number. A parent may choose that number.
#include "kit/kit.h"

namespace QN_Shougemaizi_1_0 {

using namespace kit;

class SGMZ_Controller : public TimedQuiz {
public:
    Ref<Node> liandao, home;  // the sickle, and where it waits
    Ref<Node> texiao;
    ClipPtr _clip_shuashua;  // the cutting

private:
    void SetUp() override { UsePhone(Together::GameDriven); }

    PhonePage Choices() override { return PhonePage::Numbers(Numbers(10, 19)); }

    // Alone, the child meets five ways of making one number.
    void InitData() override { daan_index = Dice().Range(10, 20); }

    void InitView() override {
        if (parent_choice) daan_index = parent_choice->Number();
        additions_ = DrawAdditionsFor(Dice(), daan_index, Numbers(10, 19));
        liandao->position = home->position;
        LabelOf(liandao).Set(daan_index);
        Label(Options(), additions_.texts);
        for (const auto& plot : Options()) plot->Child("wheat")->Reshow();
    }

    Task<> DelayQiPao() override { co_await Seconds(0.3); }

    bool IsRight(Ref<Node> plot) override { return plot->Index() == additions_.right; }

    Task<> DoTrue(Ref<Node> plot) override {
        const Ref<Node> wheat = plot->Child("wheat");
        co_await Seconds(0.4);
        co_await PlayFor(_clip_good, 1);
        co_await MoveTo(liandao, wheat, 0.5f).With(Ease::InQuad);
        texiao->SetWorldPosition(wheat->WorldPosition());
        texiao->Reshow();
        liandao->Get<Animator>().SetBool("ge", true);
        co_await PlayFor(_clip_shuashua, 1);
        liandao->Get<Animator>().SetBool("ge", false);
        wheat->Hide();
        mascot->Trigger("true");
        co_await MoveTo(liandao, home, 1);
    }

    Task<> DoFalse(Ref<Node> plot) override { return Refuse(plot); }

    AdditionsForTarget additions_;
};

COMPONENT(SGMZ_Controller, TimedQuiz) {
    FIELD(liandao);
    FIELD(home);
    FIELD(texiao);
    FIELD(_clip_shuashua);
}

}  // namespace QN_Shougemaizi_1_0
