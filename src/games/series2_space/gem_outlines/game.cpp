// Five gems are set into the recesses of a magic wheel, which then turns.
#include "kit/kit.h"

namespace QN_Baoshimizhen_1_0 {

using namespace kit;

class BSMZ_Controller : public TimedQuiz {
public:
    /// The gems in asking order, and the question of each.
    std::vector<PicturePtr> all_sprite_list;
    std::vector<ClipPtr> _tigan_clip_list;
    /// Its children are the recesses, each with a "gem", a "glow" and a "celebration".
    Ref<Node> baoshi_Group;
    Ref<Animator> zhuanpan;   // the wheel
    ClipPtr _clip_zhuandong;  // its sound

private:
    void SetUp() override { UseAskAgain(); }

    void InitData() override {
        for (const auto& recess : baoshi_Group->Children()) {
            recess->Child("gem")->Hide();
            recess->Child("glow")->Hide();
        }
    }

    void InitView() override {
        const auto gems = OptionsWith(Dice(), all_sprite_list.at(ti_index), all_sprite_list, 3);
        for (const auto& option : Options()) {
            PictureOf(option).picture = gems[option->Index()];
            option->Reshow();
        }
    }

    Task<> DelayQiPao() override {
        co_await Seconds(0.3);
        _audio->Play(_tigan_clip_list.at(ti_index));
        co_await Seconds(1);
        Recess()->Child("glow")->Show();
    }

    Task<> AskAgain() override { return PlayFor(_tigan_clip_list.at(ti_index), 1.9f); }

    bool IsRight(Ref<Node> option) override { return PictureOf(option).picture == all_sprite_list.at(ti_index); }

    Task<> DoTrue(Ref<Node> option) override {
        option->Hide();
        Recess()->Child("glow")->Hide();
        Recess()->Child("gem")->Show();
        Recess()->Child("celebration")->Reshow();
        co_await PlayFor(_clip_good, 1);
    }

    Task<> DoFalse(Ref<Node> option) override { return Refuse(option); }

    Task<> DelayNext() override {
        xuanxiang_Group->Hide();
        co_await Seconds(1);
        zhuanpan->SetBool("zhuan", true);
        co_await PlayFor(_clip_zhuandong, 3);
        zhuanpan->SetBool("zhuan", false);
        co_await Seconds(1);
        co_await TimedQuiz::DelayNext();
    }

    Ref<Node> Recess() const { return baoshi_Group->Child(ti_index); }
};

COMPONENT(BSMZ_Controller, TimedQuiz) {
    FIELD(all_sprite_list);
    FIELD(_tigan_clip_list);
    FIELD(baoshi_Group);
    FIELD(zhuanpan);
    FIELD(_clip_zhuandong);
}

}  // namespace QN_Baoshimizhen_1_0
