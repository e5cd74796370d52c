// Two friends share the toy blocks. One has these: how many does the other get?
#include "kit/kit.h"
#include "question.h"

namespace OTT_FenXiangWanJu_1_0 {

using namespace kit;

// Each round takes a split from the pool made in DoStart, builds both trays piece by piece and
// waits for a pick. Things are hidden by a scale of 0, so that the build and the feedback can grow
// them into view.
class GameLogic : public QuestionMachine {
public:
    std::vector<PicturePtr> _sprite_blocks;  // by count
    Ref<Text> _total;
    /// Its children are the nine places of the left tray.
    Ref<Node> _left;
    /// In the right tray.
    Ref<Image> answer;
    Ref<Node> question_mark;
    std::vector<Ref<Animator>> friends;

private:
    void DoStart() override { _next_quest = DrawPool(Dice()); }

    Task<> Ask() override {
        const Split quest = Cycle(_next_quest);
        const std::vector<int> cands = DrawCandidates(Dice(), quest);
        // The options come in drawn order, so the place of the right one has to be found anew for
        // each question.
        _right_index = IndexOf(cands, quest.Right());

        _total->Set(quest.total);
        // The answer's picture is set now but stays at scale 0 until RightFeedback enlarges it.
        answer->ShowAtNativeSize(_sprite_blocks.at(quest.Right()));
        answer->Self()->scale = Vec2(0);
        for (const auto& piece : _left->Children()) piece->scale = Vec2(0);
        const auto options = MakeOptions(cands.size());
        for (size_t i = 0; i < cands.size(); ++i) PictureOf(options[i]).picture = _sprite_blocks.at(cands[i]);

        Sequence build;
        // A random choice of places, so that equal counts do not always look alike. A split has at
        // most 9 on the left, which just fills the tray.
        for (const auto& piece : Dice().Sample(_left->Children(), quest.left)) {
            build.Append(PopIn(piece, 0.1f)).Join(Sound(_ae_ber));
        }
        build.Pause(0.2f).Append(PopIn(_total->Self(), 0.3f)).Join(Sound(_ae_ber)).Pause(0.3f);
        build.Append(PopIn(question_mark, 0.3f)).Join(PopIn(options, 0.5f)).Join(Sound(_ae_ber));
        co_await build;
    }

    Task<> RightFeedback(int) override {
        _audio_source->PlayOneShot(_ae_right);
        // Not awaited, so the options shrink while the question mark does. The mark is awaited, as
        // it must be gone before the answer grows.
        Play(ShrinkAway(_options->Children(), 0.5f));
        co_await ShrinkAway(question_mark, 0.2f);
        for (const auto& glad : friends) glad->Trigger("true");
        co_await ScaleTo(answer->Self(), 1.5f, 0.5f).With(Ease::OutBack);
        co_await Seconds(3);
    }

    std::vector<Split> _next_quest;
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_sprite_blocks);
    FIELD(_total);
    FIELD(_left);
    FIELD(answer);
    FIELD(question_mark);
    FIELD(friends);
}

}  // namespace OTT_FenXiangWanJu_1_0
