// Four treats each carry an expression. The one that makes the number on the sign goes on the plate.
#include "kit/kit.h"

using namespace kit;

class ZZJJ_Controller : public TimedQuiz {
public:
    std::vector<PicturePtr> sprite_tu_list;  // what the cards carry
    Ref<Text> daan_Text;                     // the target
    /// Shows what the right card carried.
    Ref<Image> prize;

private:
    void InitView() override {
        daan_index = Dice().Range(1, 11);
        daan_Text->Set(daan_index);
        prize->Self()->Hide();
        values_ = OptionsWith(Dice(), daan_index, Numbers(1, 10), 4);
        const auto pictures = Dice().Shuffled(sprite_tu_list);
        for (const auto& card : Options()) {
            LabelOf(card).Set(DrawChain(Dice(), values_[card->Index()]).Text() + "=");
            PictureOf(card).picture = pictures.at(card->Index());
        }
    }

    Task<> DelayQiPao() override {
        daan_Text->Self()->Reshow();
        co_await PlayFor(_clip_ber, 0.5f);
    }

    bool IsRight(Ref<Node> card) override { return values_[card->Index()] == daan_index; }

    Task<> DoTrue(Ref<Node> card) override {
        card->Get<Animator>().Trigger("right");
        co_await PlayFor(_clip_good, 0.5f);
        prize->picture = std::exchange(PictureOf(card).picture, nullptr);
        prize->Self()->Show();
        co_await Seconds(1);
        co_await Praise();
    }

    Task<> DoFalse(Ref<Node> card) override {
        co_await Refuse(card);
        co_await Encourage(1);
    }

    std::vector<int> values_;
};

COMPONENT(ZZJJ_Controller, TimedQuiz) {
    FIELD(sprite_tu_list);
    FIELD(daan_Text);
    FIELD(prize);
}
