// The little horse carries a number, and may ride the swing whose subtraction gives it.
#include "games/classic/drag/drag_piece.h"
#include "question.h"

namespace classic {

class DQQ_Controller : public DragQuiz {
public:
    Ref<DragPiece> drag_Ma;  // the horse
    Ref<Node> qipao_UI;      // its speech bubble
    ClipPtr _clip_zuo;       // it has sat down

    /// A tap that takes the horse nowhere.
    void HorseClick() {
        if (Lift()) Judge(false, nullptr);
    }

    bool Lift() override {
        if (!TakePick()) return false;
        qipao_UI->Hide();
        return true;
    }

    void Drop(Ref<DragPiece>, Ref<Node> seat) override {
        const Ref<Node> swing = seat ? seat->Parent() : nullptr;
        Judge(swing && IsRight(swing), swing);
    }

private:
    void InitView() override {
        question_ = DrawSwingPair(Dice());
        drag_Ma->PutIn(drag_Ma->Home());
        LabelOf(drag_Ma->Self()).Set(question_.number);
        LabelOf(qipao_UI).Set(question_.number);
        Label(Swings(), question_.labels);
        for (const auto& swing : Swings()) {
            swing->Child("sign")->Show();
            swing->Reshow();
        }
    }

    Task<> DelayQiPao() override {
        co_await NextFrame();
        qipao_UI->Reshow();
        co_await PlayFor(_clip_ber, 1);
    }

    bool IsRight(Ref<Node> swing) override { return swing->Index() == question_.right; }

    Task<> DoTrue(Ref<Node> swing) override {
        qipao_UI->Hide();
        co_await drag_Ma->GlideTo(swing->Child("slot"), 0.4f);
        for (const auto& each : Swings()) each->Child("sign")->Hide();
        swing->Get<Animator>().Trigger("seat");
        co_await PlayFor(_clip_good, 1);
        co_await PlayFor(_clip_zuo, 3);
    }

    /// Without a swing, the horse was let go somewhere else.
    Task<> DoFalse(Ref<Node> swing) override {
        if (swing) swing->Get<Animator>().Trigger("doudong");
        _audio->Play(_clip_bad);
        co_await Sequence().Append(drag_Ma->GlideTo(drag_Ma->Home())).Pause(1 - DragPiece::kReturnSeconds);
        co_await Encourage();
    }

    std::vector<Ref<Node>> Swings() const { return xuanxiang_Group->Children(); }

    SwingPair question_;
};

COMPONENT(DQQ_Controller, DragQuiz) {
    FIELD(drag_Ma);
    FIELD(qipao_UI);
    FIELD(_clip_zuo);
    METHOD(HorseClick);
}

}  // namespace classic
