// Five dishes ride in on a belt: put the Nth from the left, or from the right, on the pony's tray.
#include "games/series2_space/ordinal_quiz.h"
#include "question.h"

namespace QN_Zizhucanting_1_0 {

using namespace kit;
using namespace ordinals;

class ZZCT_Controller : public OrdinalQuiz {
public:
    std::vector<PicturePtr> big_panzi_sprite_list;  // the dishes
    /// The belt's left end, the place where the row stops, and its right end.
    std::vector<Ref<Node>> points_list;
    std::vector<Ref<Node>> rollers;
    Ref<Node> canpanParent;  // the tray: a slot with a "picture" for each question
    /// The questions by place, leftmost first.
    std::vector<ClipPtr> _clip_lefttoright, _clip_righttoleft;
    ClipPtr _clip_kecha, _clip_chuansongdai;  // a plate put down, and the belt
    float _time = 2;                          // of a ride in or out

private:
    void SetUp() override { UseAskAgain(); }

    void InitData() override {
        int_sprite_list = Dice().Sample(Numbers(0, MenuSize() - 1), kQuestions);
        for (const auto& slot : canpanParent->Children()) slot->Child("picture")->Hide();
    }

    void InitView() override {
        question = DrawQuestion(Dice(), nandu, From::First);
        const std::vector<int> row = DrawRow(Dice(), MenuSize(), int_sprite_list.at(ti_index), question.place);
        for (const auto& dish : Options()) {
            PictureOf(dish).picture = big_panzi_sprite_list[row[dish->Index()]];
            dish->Show();
        }
        xuanxiang_Group->position = Entrance()->position;
        bubble->Hide();
    }

    ClipPtr SpokenQuestion() const override {
        return (question.from == From::First ? _clip_lefttoright : _clip_righttoleft).at(question.place);
    }

    Task<> DelayQiPao() override {
        co_await RideTo(points_list.at(1));
        co_await Seconds(1);
        co_await Ask(4);
    }

    Task<> AskAgain() override {
        co_await Seconds(0.4);
        co_await Ask(4);
    }

    Task<> DoTrue(Ref<Node> dish) override {
        co_await Seconds(0.4);
        co_await PutOnTray(dish);
        co_await PlayFor(_clip_kecha, 1);
        co_await Praise();
        bubble->Hide();
        co_await RideTo(Exit());
    }

    Task<> DoFalse(Ref<Node> dish) override {
        co_await Refuse(dish, 0.5f);
        co_await Encourage();
    }

    Task<> DelayNext() override {
        canpanParent->Parent()->Hide();
        mascot->Self()->Hide();
        return TimedQuiz::DelayNext();
    }

    Task<> PutOnTray(Ref<Node> dish) {
        const Ref<Node> slot = canpanParent->Child(ti_index), plate = slot->Child("picture");
        PictureOf(slot).picture = PictureOf(dish).picture;
        plate->SetWorldPosition(dish->WorldPosition());
        plate->Show();
        dish->Hide();
        co_await PlayFor(_clip_good, 0.2f);
        co_await MoveTo(plate, slot, 0.5f).With(Ease::Linear);
    }

    Task<> RideTo(Ref<Node> point) {
        const float turn = question.from == From::First ? 1080 : -1080;
        Sequence ride;
        ride.Append(MoveTo(xuanxiang_Group, point, _time).With(Ease::Linear));
        for (const auto& roller : rollers)
            ride.Join(RotateTo(roller, roller->rotation + turn, _time).With(Ease::Linear));
        _audio->Play(_clip_chuansongdai);
        co_await ride;
        _audio->Stop();
    }

    // The dish that is counted first leads the row.
    Ref<Node> Entrance() const { return points_list.at(question.from == From::First ? 2 : 0); }
    Ref<Node> Exit() const { return points_list.at(question.from == From::First ? 0 : 2); }
    int MenuSize() const { return static_cast<int>(big_panzi_sprite_list.size()); }

    std::vector<int> int_sprite_list;  // the dish of each question
};

COMPONENT(ZZCT_Controller, OrdinalQuiz) {
    FIELD(big_panzi_sprite_list);
    FIELD(points_list);
    FIELD(rollers);
    FIELD(canpanParent);
    FIELD(_clip_lefttoright);
    FIELD(_clip_righttoleft);
    FIELD(_clip_kecha);
    FIELD(_clip_chuansongdai);
    FIELD(_time);
}

}  // namespace QN_Zizhucanting_1_0
