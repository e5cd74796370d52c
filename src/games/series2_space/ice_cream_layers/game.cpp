// Five flavours lie one on another in the ice-cream machine: which is the Nth from the top, or from the bottom?
#include "games/series2_space/ordinal_quiz.h"

namespace QN_Bingjilinfanmaiji_1_0 {

using namespace kit;
using namespace ordinals;

class BJLFMJ_Controller : public OrdinalQuiz {
public:
    /// Each flavour as a layer, and as the ice cream that is bought.
    std::vector<PicturePtr> sprite_list, sprite_buy_list;
    Ref<Image> bingjilin;  // the bought ice cream
    /// The questions by layer, top layer first: as they are spoken, and as the phone shows them.
    std::vector<ClipPtr> _clip_lowtotop, _clip_toptolow;
    std::vector<std::string> lowtotpop_tigan_list, toptolow_tigan_list;

private:
    void SetUp() override {
        UseAskAgain();
        UsePhone(Together::GameDriven);
        int_sprite_list = Dice().Shuffled(Numbers(0, kPlaces - 1));
        for (const auto& layer : Options()) PictureOf(layer).picture = sprite_list.at(int_sprite_list[layer->Index()]);
    }

    PhonePage Choices() override {
        std::vector<std::string> texts(lowtotpop_tigan_list.rbegin(), lowtotpop_tigan_list.rend());
        texts.insert(texts.end(), toptolow_tigan_list.begin(), toptolow_tigan_list.end());
        return PhonePage::Captions("b9x2", texts, texts, "text");
    }

    void ClearForParent() override { bubble->Hide(); }

    void InitView() override {
        question = parent_choice ? Chosen(parent_choice->op) : DrawQuestion(Dice(), nandu, From::Last);
        bubble->Hide();
    }

    Question Chosen(const std::string& text) const {
        if (const int layer = IndexOf(lowtotpop_tigan_list, text); layer >= 0) return {layer, From::Last};
        return {IndexOf(toptolow_tigan_list, text), From::First};
    }

    ClipPtr SpokenQuestion() const override {
        return (question.from == From::First ? _clip_toptolow : _clip_lowtotop).at(question.place);
    }

    Task<> DelayQiPao() override {
        co_await Seconds(1);
        co_await Ask(4.5f);
    }

    Task<> Double_Model_DelayAudioChuTi() override {
        co_await PlayFor(_clip_dati, 2.5f);
        co_await Ask(5);
    }

    Task<> AskAgain() override { return Ask(5); }

    Task<> DoTrue(Ref<Node> layer) override {
        layer->Get<Animator>().Trigger("right");
        LightOnly(Options(), layer);
        co_await TimedQuiz::DoTrue(layer);

        bingjilin->picture = sprite_buy_list.at(int_sprite_list[question.place]);
        bingjilin->Self()->Show();
        co_await PlayFor(_clip_ber, 1.5f);
        bingjilin->Self()->Hide();
        LightOnly(Options(), nullptr);
        co_await Seconds(0.3);
    }

    std::vector<int> int_sprite_list;  // the flavour of each layer
};

COMPONENT(BJLFMJ_Controller, OrdinalQuiz) {
    FIELD(sprite_list);
    FIELD(sprite_buy_list);
    FIELD(bingjilin);
    FIELD(_clip_lowtotop);
    FIELD(_clip_toptolow);
    FIELD(lowtotpop_tigan_list);
    FIELD(toptolow_tigan_list);
}

}  // namespace QN_Bingjilinfanmaiji_1_0
