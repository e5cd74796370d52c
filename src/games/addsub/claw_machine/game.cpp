// The claw lifts the chosen doll, and keeps hold only of the one with the difference. A parent may choose the dolls.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Shuzziwawaji_1_0 {

using namespace kit;

// An answer is played as a chain of awaited claw moves. Both outcomes begin with Lift; then DoTrue
// carries the doll to the chute, while DoFalse drops it back where it was.
class SZWWJ_Controller : public TimedQuiz {
public:
    Ref<Text> question, he_text;  // the subtraction, and its result
    /// The claw, which holds a doll at its origin; its resting place; and the chute below that.
    Ref<Node> jiazi_yin, start_jiazi_trans, end_jiazi_trans;
    /// One for each option.
    std::vector<Ref<Node>> dolls;
    /// The dolls' pictures, and the names by which the phone knows them.
    std::vector<PicturePtr> wawa_sprite_list;
    std::vector<std::string> _path_blocks;
    ClipPtr _clip_chuansongdai;  // the motor

private:
    void SetUp() override {
        UsePhone(Together::GameDriven);
        // FillMachine hands the last answer to DrawQuestion. Before the first round there is none,
        // and -1 can't be mistaken for one of the results 0 to 10.
        daan_index = -1;
    }

    PhonePage Choices() override { return PhonePage::PictureFiles("b4x6", "wawaji", _path_blocks); }

    void ClearForParent() override {
        question->Set("");
        he_text->Set("");
        for (const auto& doll : dolls) {
            // Puts back a doll that DoTrue moved to the chute and hid.
            doll->position = Vec2(0);
            doll->Show();
            LabelOf(doll).Set("");
        }
    }

    void InitView() override {
        // With a parent's choice, Double_Model_DelayAudioChuTi fills the machine instead, after
        // the base class's part of that step.
        if (!parent_choice) FillMachine();
    }

    Task<> Double_Model_DelayAudioChuTi() override {
        co_await TimedQuiz::Double_Model_DelayAudioChuTi();
        FillMachine();
        co_await DelayQiPao();
    }

    void FillMachine() {
        ClearForParent();
        const Question drawn = DrawQuestion(Dice(), daan_index);
        // Overwritten only after the draw above, which still needs the previous answer.
        daan_index = drawn.Answer();
        question->Set(fmt::format("{}-{}=", drawn.num1, drawn.num2));
        Reveal(he_text, "?");
        Label(dolls, OptionsWith(Dice(), daan_index, Numbers(0, 10), 3));
        const auto pictures = Dice().Shuffled(wawa_sprite_list);
        for (size_t i = 0; i < dolls.size(); ++i) {
            // A parent's choice gives every doll the same picture. Otherwise each takes its own
            // entry of the shuffled list, which needs at least as many pictures as there are
            // dolls, or at() throws.
            PictureOf(dolls[i]).picture = parent_choice ? wawa_sprite_list.at(parent_choice->index) : pictures.at(i);
        }
    }

    Task<> DelayQiPao() override { co_await NextFrame(); }

    Task<> DoTrue(Ref<Node> option) override {
        // The option's place among its siblings selects the doll, so `dolls` must be in the order
        // of the options.
        const Ref<Node> doll = dolls[option->Index()];
        co_await Lift(doll);
        // The claw is already at its resting height after Lift, so only x changes on the way to
        // the chute.
        co_await Travel(start_jiazi_trans->WorldPosition().x, doll);
        co_await LetGo(doll, end_jiazi_trans, 0.3f);
        doll->Hide();
        Reveal(he_text, daan_index);
        co_await TimedQuiz::DoTrue(option);
    }

    Task<> DoFalse(Ref<Node> option) override {
        const Ref<Node> doll = dolls[option->Index()];
        co_await Lift(doll);
        // The option's node marks where the doll stood, so the doll falls back there.
        co_await LetGo(doll, option, 0.5f);
        co_await Seconds(0.5);
        co_await TimedQuiz::DoFalse(option);
    }

    Task<> Lift(Ref<Node> doll) {
        // First sideways at the claw's present height, then straight down. Nothing is held yet,
        // hence the null.
        co_await Travel(doll->WorldPosition().x, nullptr);
        co_await MoveClaw(doll->WorldPosition(), nullptr);
        jiazi_yin->Get<Animator>().SetBool("closed", true);
        // Leaves half a second for the claw to close before it rises with the doll.
        co_await Seconds(0.5);
        co_await MoveClaw({doll->WorldPosition().x, start_jiazi_trans->WorldPosition().y}, doll);
    }

    Task<> Travel(float x, Ref<Node> held) {
        _audio->Play(_clip_chuansongdai);
        // Awaited, so the motor is heard for just as long as the claw travels.
        co_await MoveClaw({x, jiazi_yin->WorldPosition().y}, held);
        _audio->Stop();
    }

    Tween MoveClaw(Vec2 to, Ref<Node> held) const {
        Sequence move;
        move.Join(MoveTo(jiazi_yin, to, 1).With(Ease::InQuad));
        // The doll isn't attached to the claw. It stays in its grip because both tweens start from
        // the same point and share goal, duration and ease; changing one alone would pull them
        // apart.
        if (held) move.Join(MoveTo(held, to, 1).With(Ease::InQuad));
        return move;
    }

    Task<> LetGo(Ref<Node> doll, Ref<Node> landing, float seconds) {
        co_await Seconds(0.3);
        // The claw must open before the doll starts to fall.
        jiazi_yin->Get<Animator>().SetBool("closed", false);
        co_await MoveTo(doll, landing, seconds).With(Ease::InQuad);
    }
};

COMPONENT(SZWWJ_Controller, TimedQuiz) {
    FIELD(question);
    FIELD(he_text);
    FIELD(jiazi_yin);
    FIELD(start_jiazi_trans);
    FIELD(end_jiazi_trans);
    FIELD(dolls);
    FIELD(wawa_sprite_list);
    FIELD(_path_blocks);
    FIELD(_clip_chuansongdai);
}

}  // namespace OTT_Shuzziwawaji_1_0
