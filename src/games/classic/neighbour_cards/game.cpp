// A number card stands on the stage: which two cards are its neighbours, and dance beside it?
#include "games/classic/drag/blanks_quiz.h"
#include "question.h"

namespace classic {

class ZPY_Controller : public BlanksQuiz {
public:
    Ref<Node> before, given, after;  // the row: a blank, a card and a blank
    Ref<Node> ensureBtn;             // confirms a row that was filled by hand
    Ref<Node> texiao;                // the celebration

    void EnsureBtnClick() {
        if (!TakePick()) return;
        ensureBtn->Hide();
        Check();
    }

private:
    void InitView() override {
        const NeighbourRow row = DrawNeighbourRow(Dice());
        ensureBtn->Hide();
        LabelOf(given).Set(row.middle);
        given->Reshow();
        Deal({{before, row.middle - 1}, {after, row.middle + 1}}, row.options);
    }

    void OnFilledByHand() override {
        ensureBtn->Show();
        OpenInput();
        // The button lies above the mask, so it alone can be pressed.
        zhezhaoPanel->Show();
    }

    std::vector<Ref<Node>> Targets() override { return ensureBtn->Active() ? std::vector{ensureBtn} : Options(); }

    Task<> DoTrue(Ref<Node>) override {
        co_await Seconds(0.4);
        texiao->Reshow();
        co_await PlayFor(_clip_good, 1);
        given->Get<Animator>().Trigger("dui");
        for (const Blank& blank : Blanks()) blank.Piece()->Get<Animator>().Trigger("dui");
        co_await Praise();
        co_await Seconds(1);
    }

    Task<> DoFalse(Ref<Node> none) override {
        co_await Seconds(0.4);
        co_await BlanksQuiz::DoFalse(none);
    }
};

COMPONENT(ZPY_Controller, BlanksQuiz) {
    FIELD(before);
    FIELD(given);
    FIELD(after);
    FIELD(ensureBtn);
    FIELD(texiao);
    METHOD(EnsureBtnClick);
}

}  // namespace classic
