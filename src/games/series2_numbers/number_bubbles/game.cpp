// The rabbit and the bear each blow a bubble with a number. Which sign belongs between them?
#include "kit/kit.h"

namespace QN_Shuzipaopao_1_0 {

using namespace kit;

class SZPP_Controller : public TimedQuiz {
public:
    Ref<Node> leftnumParent, rightnumParent;  // the bubbles
    Ref<Text> fuhao;                          // the sign between them
    Ref<Animator> _anim_tu, _anim_xiong;      // the rabbit and the bear
    /// The small bubbles that rise before the first question.
    Ref<Node> stream;
    ClipPtr _clip_zaikankan, _clip_jiucuo;  // "look again"; this game's own help

private:
    void SetUp() override { opening_ = Run(DelayStartGame()); }

    Task<> DelayStartGame() {
        co_await Seconds(2);
        Blow();
        co_await Seconds(0.5);
        stream->Show();
        co_await Seconds(4);
        stream->Hide();
    }

    void InitView() override {
        left_num = Dice().Range(1, 11);
        right_num = Dice().Range(1, 11);
        fuhao->Set("");
    }

    Task<> DelayQiPao() override {
        co_await Until([this] { return !opening_.Running(); });
        Blow();
        LabelOf(leftnumParent).Set(left_num);
        LabelOf(rightnumParent).Set(right_num);
        leftnumParent->Reshow();
        rightnumParent->Reshow();
        co_await PlayFor(_clip_ber, ti_index == 0 ? 1 : 0.5f);
    }

    std::string Sign() const { return left_num > right_num ? ">" : left_num < right_num ? "<" : "="; }

    bool IsRight(Ref<Node> option) override { return LabelOf(option).text == Sign(); }

    Task<> DoTrue(Ref<Node>) override {
        co_await Seconds(0.5);
        Reveal(fuhao, Sign());
        co_await PlayFor(_clip_good, 2);
    }

    Task<> DoFalse(Ref<Node> option) override {
        co_await Seconds(0.5);
        co_await Refuse(option);
        if (!NeedsHelp()) co_await PlayFor(_clip_zaikankan, 1);
    }

    Task<> Help() override { return PlayFor(_clip_jiucuo, 2); }

    void Blow() {
        _anim_tu->Trigger("chui");
        _anim_xiong->Trigger("chui");
    }

    Routine opening_;
    int left_num = -1, right_num = -1;
};

COMPONENT(SZPP_Controller, TimedQuiz) {
    FIELD(leftnumParent);
    FIELD(rightnumParent);
    FIELD(fuhao);
    FIELD(_anim_tu);
    FIELD(_anim_xiong);
    FIELD(stream);
    FIELD(_clip_zaikankan);
    FIELD(_clip_jiucuo);
}

}  // namespace QN_Shuzipaopao_1_0
