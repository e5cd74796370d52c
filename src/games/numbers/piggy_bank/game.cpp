// A coin or note is named; the one that the child finds drops into the piggy bank.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Pimocunqianguan_1_0 {

using namespace kit;

class PMCQG_Controller : public TimedQuiz {
public:
    std::vector<PicturePtr> qian_sprite_list;                        // the money, by kind
    std::vector<PicturePtr> yiyuan_sprite_list, wujiao_sprite_list;  // one yuan and five jiao, as note and as coin
    std::vector<ClipPtr> _clip_tigan_list;                           // the questions, by kind
    Ref<Node> xigua, xigua_start_pos, xigua_end_pos;                 // the falling money: above the slot, then inside
    Ref<Animator> pig;
    Ref<Node> texiao;     // the celebration
    ClipPtr _clip_kache;  // the money landing

private:
    void SetUp() override { UseAskAgain(); }

    void InitView() override {
        const Question question = DrawQuestion(Dice());
        daan_index = question.kind;
        daan_sprite = DrawPicture(daan_index);
        xigua->Hide();
        const auto options = Options();
        for (size_t i = 0; i < options.size(); ++i) {
            const int kind = question.options.at(i);
            PictureOf(options[i]).ShowAtNativeSize(kind == daan_index ? daan_sprite : qian_sprite_list.at(kind));
            options[i]->Child("picture")->Reshow();
        }
        LightOnly(options, nullptr);
    }

    PicturePtr DrawPicture(int kind) const {
        if (kind == kOneYuan) return Dice().Pick(yiyuan_sprite_list);
        if (kind == kFiveJiao) return Dice().Pick(wujiao_sprite_list);
        return qian_sprite_list.at(kind);
    }

    Task<> DelayQiPao() override {
        mascot->Trigger("talk");
        return PlayFor(_clip_tigan_list.at(daan_index), 1);
    }

    Task<> AskAgain() override {
        co_await Seconds(0.4);
        co_await DelayQiPao();
    }

    bool IsRight(Ref<Node> option) override { return PictureOf(option).picture == daan_sprite; }

    Task<> DoTrue(Ref<Node> option) override {
        _audio->Play(_clip_good);
        texiao->Reshow();
        mascot->Trigger("true");
        LightOnly(Options(), option);
        option->Child("picture")->Hide();
        xigua->Get<Image>().ShowAtNativeSize(daan_sprite);
        xigua->SetWorldPosition(option->WorldPosition());
        xigua->scale = Vec2(1);
        xigua->Show();
        co_await MoveTo(xigua, xigua_start_pos, 0.5f).With(Ease::InQuad);
        Play(ScaleTo(xigua, 0.3f, 0.4f));
        co_await MoveTo(xigua, xigua_end_pos, 0.5f).With(Ease::InQuad);
        xigua->Hide();
        pig->Trigger("fed");
        co_await PlayFor(_clip_kache, 1);
    }

    Task<> DoFalse(Ref<Node> option) override { return Refuse(option); }

    PicturePtr daan_sprite;  // what the right option shows
};

COMPONENT(PMCQG_Controller, TimedQuiz) {
    FIELD(qian_sprite_list);
    FIELD(yiyuan_sprite_list);
    FIELD(wujiao_sprite_list);
    FIELD(_clip_tigan_list);
    FIELD(xigua);
    FIELD(xigua_start_pos);
    FIELD(xigua_end_pos);
    FIELD(pig);
    FIELD(texiao);
    FIELD(_clip_kache);
}

}  // namespace OTT_Pimocunqianguan_1_0
