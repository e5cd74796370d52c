// The octopus thinks of a friend: which of the fish looks exactly like it?
#include "kit/kit.h"

namespace OTT_Yanlidabipin_1_0 {

using namespace kit;

class YLDBP_Controller : public TimedQuiz {
public:
    std::vector<Ref<Image>> xuanxiang_sprite_list;  // the five pictures to be found, on their cards
    Ref<Image> tigan_image;                         // the one in the bubble
    Ref<Node> texiao;                               // the closing burst of stars
    ClipPtr _clip_success;

private:
    void InitData() override { order_ = Dice().Shuffled(xuanxiang_sprite_list); }

    void InitView() override {
        tigan_image->picture = order_.at(ti_index)->picture;
        tigan_image->Self()->Hide();
    }

    Task<> DelayQiPao() override {
        tigan_image->Self()->Show();
        co_await PlayFor(_clip_ber, 0.5f);
    }

    bool IsRight(Ref<Node> card) override { return PictureOf(card).picture == tigan_image->picture; }

    Task<> DoTrue(Ref<Node> card) override {
        card->Get<Animator>().Trigger("right");
        mascot->Trigger("true");
        co_await PlayFor(_clip_good, 1);
        tigan_image->Self()->Hide();
        card->Get<Image>().SetEnabled(false);
        card->Child("lit")->Show();
        co_await PlayFor(_clip_ber, 1);
    }

    Task<> DoFalse(Ref<Node> card) override { return Refuse(card); }

    Task<> DelayNext() override {
        texiao->Show();
        co_await PlayFor(_clip_success, 2);
        co_await TimedQuiz::DelayNext();
    }

    std::vector<Ref<Image>> order_;
};

COMPONENT(YLDBP_Controller, TimedQuiz) {
    FIELD(xuanxiang_sprite_list);
    FIELD(tigan_image);
    FIELD(texiao);
    FIELD(_clip_success);
}

}  // namespace OTT_Yanlidabipin_1_0
