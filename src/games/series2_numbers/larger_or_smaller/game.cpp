// Of two animals at the stop, the one with the larger or the smaller number boards the bus.
#include "kit/kit.h"
#include "question.h"

namespace QN_Quchunyou_1_0 {

using namespace kit;

class QCY_Controller_OTT : public QuestionMachine {
public:
    std::vector<PicturePtr> dongwu_sprite_list;  // the animals
    Ref<Node> gongjiaoche_Parent, end_pos;       // the bus, and where it drives to
    std::vector<Ref<Image>> seats;
    /// Shows what the voice asks.
    Ref<Text> sign;
    ClipPtr _audio_larger, _audio_smaller, _clip_che;

private:
    void SetUp() override { UseAskAgain(); }

    void DoStart() override { _actors_left = Numbers(0, static_cast<int>(dongwu_sprite_list.size()) - 1); }

    Task<> Ask() override {
        _quest = DrawQuestion(Dice(), _actors_left, _progress == kQuestions - 1);
        _right_index = _quest.right;
        for (const auto& slot : _options->Children()) {
            PictureOf(slot).picture = dongwu_sprite_list[_quest.actors[slot->Index()]];
            slot->Reshow();
        }
        Label(_options->Children(), _quest.nums);
        Reveal(sign, _quest.larger ? "大" : "小");
        co_await AskAgain();
    }

    Task<> AskAgain() override { co_await Sound(_quest.larger ? _audio_larger : _audio_smaller, 1); }

    Task<> RightFeedback(int index) override {
        _options->Child(index)->Hide();
        seats.at(_progress)->picture = dongwu_sprite_list[_quest.actors[index]];
        seats.at(_progress)->Self()->Reshow();
        co_await Sound(_ae_right, 1);
    }

    Task<> Finish() override {
        _options->Hide();
        const Tween drive = MoveXTo(gongjiaoche_Parent, end_pos->WorldPosition().x, 1.5f).With(Ease::InSine);
        co_await Sequence().Pause(1).Append(drive).Join(Sound(_clip_che, 1)).Pause(0.5f);
    }

    Question _quest;
    std::vector<int> _actors_left;  // those not yet on the bus
};

COMPONENT(QCY_Controller_OTT, QuestionMachine) {
    FIELD(dongwu_sprite_list);
    FIELD(gongjiaoche_Parent);
    FIELD(end_pos);
    FIELD(seats);
    FIELD(sign);
    FIELD(_audio_larger);
    FIELD(_audio_smaller);
    FIELD(_clip_che);
}

}  // namespace QN_Quchunyou_1_0
