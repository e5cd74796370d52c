// The biscuits of the top plate are shared between two plates. How many are under the cover?
#include "kit/kit.h"
#include "question.h"

namespace OTT_Fenxiangshiwu_1_0 {

using namespace kit;

class FXSW_Controller : public TimedQuiz {
public:
    /// Each plate, like each option, has a child "food" with five items. The lower two also have "cover" and
    /// "celebration".
    Ref<Node> whole;
    std::vector<Ref<Node>> plates;

private:
    void InitView() override {
        question_ = DrawQuestion(Dice());
        ShowFirst(whole->Child("food"), question_.whole);
        for (int side = 0; side < 2; ++side) {
            ShowFirst(plates[side]->Child("food"), side == question_.covered ? 0 : question_.parts[side]);
            plates[side]->Child("cover")->SetActive(side == question_.covered);
        }
        for (const auto& option : Options()) {
            option->Child("food")->position = Vec2(0);
            ShowFirst(option->Child("food"), question_.options[option->Index()]);
        }
    }

    Task<> DelayQiPao() override { co_await Seconds(0.3); }

    bool IsRight(Ref<Node> option) override {
        return question_.options[option->Index()] == question_.parts[question_.covered];
    }

    Task<> DoTrue(Ref<Node> option) override {
        const Ref<Node> plate = plates[question_.covered];
        plate->Child("cover")->Hide();
        plate->Child("celebration")->Reshow();
        Play(MoveTo(option->Child("food"), plate->Child("food"), 0.5f).With(Ease::InQuad));
        co_await PlayFor(_clip_good, 2);
    }

    Task<> DoFalse(Ref<Node> option) override { return Refuse(option); }

    Question question_;
};

COMPONENT(FXSW_Controller, TimedQuiz) {
    FIELD(whole);
    FIELD(plates);
}

}  // namespace OTT_Fenxiangshiwu_1_0
