// A toy truck carries a chain of number blocks, and leaves when its last block shows the result.
#include "kit/kit.h"

namespace OTT_Shuziwanjuche_1_0 {

using namespace kit;

class SZWJC_Controller : public TimedQuiz {
public:
    Ref<Node> tigan_parent;  // the row of blocks
    Ref<Text> left_text, middle_text, right_text, daan_Text;
    Ref<Text> left_hao, right_hao;                           // the two signs
    Ref<Node> kache_Parent, kache_start_pos, kache_end_pos;  // the truck
    Ref<Node> texiao;
    ClipPtr _clip_kache;

private:
    void InitView() override {
        daan_index = Dice().Range(1, 11);
        const Chain chain = DrawChain(Dice(), daan_index);
        left_text->Set(chain.left);
        middle_text->Set(chain.middle);
        right_text->Set(chain.right);
        left_hao->Set(chain.minus_first ? "-" : "+");
        right_hao->Set(chain.minus_first ? "+" : "-");
        daan_Text->Set("?");
        texiao->Hide();  // it would burst again when the blocks appear
        kache_Parent->position = kache_start_pos->position;
        Label(Options(), OptionsWith(Dice(), daan_index, Numbers(1, 10), 4));
    }

    Task<> DelayQiPao() override {
        tigan_parent->Reshow();
        co_await PlayFor(_clip_ber, 0.5f);
    }

    Task<> DoTrue(Ref<Node>) override {
        Reveal(daan_Text, daan_index);
        texiao->Reshow();
        co_await PlayFor(_clip_good, 1);
        _audio->Play(_clip_kache);
        co_await MoveTo(kache_Parent, kache_end_pos, 1).With(Ease::InQuad);
    }

    Task<> DoFalse(Ref<Node> option) override { return Refuse(option); }
};

COMPONENT(SZWJC_Controller, TimedQuiz) {
    FIELD(tigan_parent);
    FIELD(left_text);
    FIELD(middle_text);
    FIELD(right_text);
    FIELD(daan_Text);
    FIELD(left_hao);
    FIELD(right_hao);
    FIELD(kache_Parent);
    FIELD(kache_start_pos);
    FIELD(kache_end_pos);
    FIELD(texiao);
    FIELD(_clip_kache);
}

}  // namespace OTT_Shuziwanjuche_1_0
