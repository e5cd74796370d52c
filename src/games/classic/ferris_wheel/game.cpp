// Six cabins count on round the wheel, but three have lost their numbers. It turns once they are all back.
#include "games/classic/drag/blanks_quiz.h"
#include "question.h"

namespace classic {

class SJFC_Controller : public BlanksQuiz {
public:
    Ref<Node> wheel;
    Ref<Node> motianlun_Group;   // its cabins in order, each with a "number" and a "blank"
    ClipPtr _clip_fengchezhuan;  // the wheel turns

private:
    void InitView() override {
        const Wheel run = DrawWheel(Dice());
        Turn(0);
        for (const auto& cabin : motianlun_Group->Children()) {
            const bool empty = IndexOf(run.empty, cabin->Index()) >= 0;
            LabelOf(cabin->Child("number")).Set(run.first + cabin->Index());
            cabin->Child("number")->SetActive(!empty);
            // A hidden slot takes no drop.
            cabin->Child("blank")->SetActive(empty);
        }
        std::vector<Blank> blanks;
        for (int cabin : run.empty)
            blanks.push_back({motianlun_Group->Child(cabin)->Child("blank"), run.first + cabin});
        Deal(blanks, run.pieces);
    }

    Task<> DoTrue(Ref<Node>) override {
        co_await Seconds(0.4);
        mascot->Trigger("true");
        co_await PlayFor(_clip_good, 1);
        _audio->Play(_clip_fengchezhuan);
        co_await ValueTween(0, 360, 4, [this](float degrees) { Turn(degrees); }).With(Ease::InOutSine);
        co_await Seconds(1);
    }

    /// Clockwise, while the cabins hang upright.
    void Turn(float degrees) {
        wheel->rotation = -degrees;
        for (const auto& cabin : motianlun_Group->Children()) cabin->rotation = degrees;
    }
};

COMPONENT(SJFC_Controller, BlanksQuiz) {
    FIELD(wheel);
    FIELD(motianlun_Group);
    FIELD(_clip_fengchezhuan);
}

}  // namespace classic
