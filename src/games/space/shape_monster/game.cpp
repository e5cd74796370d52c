// A shapeless little monster names the shape that it wants to be. Pick that shape, and it turns into it.
#include "kit/kit.h"
#include "question.h"

namespace OTT_XingZhuangXiaoGuai_1_0 {

using namespace kit;

// Asks for shapes out of a shuffled list and offers three pictures for each. `Ask` keeps the shape
// in `_quest`, which the repeated question and the monster's change read later. The three lists by
// shape share one numbering, so they must have the same order and length.
class GameLogic : public QuestionMachine {
public:
    Ref<Image> _actor;
    PicturePtr _sprite_actor0;  // the monster before it changes
    // By shape: the monster, the option and the spoken name.
    std::vector<PicturePtr> _sprite_actors, _sprite_shapes;
    std::vector<ClipPtr> _audio_shapes;
    Ref<Node> _particles;
    ClipPtr _ae_change;

private:
    void SetUp() override { UseAskAgain(); }

    // The number of option pictures decides how many shapes are asked for: five pictures give the
    // numbers 0 to 4.
    void DoStart() override { _next_quest = Dice().Shuffled(Numbers(0, std::ssize(_sprite_shapes) - 1)); }

    Task<> Ask() override {
        _quest = Cycle(_next_quest);
        const std::vector<int> cands = DrawCandidates(Dice(), _quest, std::ssize(_sprite_shapes));
        // The right index is a place among the options, not a shape: with candidates 3, 0, 4 and
        // quest 0 it is 1.
        _right_index = IndexOf(cands, _quest);
        _actor->picture = _sprite_actor0;
        const auto options = MakeOptions(cands.size());
        for (size_t i = 0; i < cands.size(); ++i) PictureOf(options[i]).picture = _sprite_shapes[cands[i]];

        co_await Sequence()
            .Pause(0.5f)
            .Append(PopIn(options, 0.5f))
            .Append(Sound(_ae_ber))
            .Append(PopIn(_actor->Self(), 0.5f));
        co_await AskAgain();
    }

    Task<> AskAgain() override { co_await Sound(_audio_shapes.at(_quest), 1); }

    Task<> RightFeedback(int) override {
        _audio_source->PlayOneShot(_ae_right);
        // This is not awaited. The shrinking is given 0.3 seconds, and the half second below
        // leaves room for it before the monster changes.
        Play(ShrinkAway(_options->Children(), 0.3f));
        co_await Seconds(0.5f);
        _particles->Show();
        _audio_source->PlayOneShot(_ae_change);
        _actor->picture = _sprite_actors.at(_quest);
        _actor->Self()->Get<Animator>().Trigger("true");
        co_await Seconds(3);
        _particles->Hide();
    }

    std::vector<int> _next_quest;
    int _quest = 0;
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_actor);
    FIELD(_sprite_actor0);
    FIELD(_sprite_actors);
    FIELD(_sprite_shapes);
    FIELD(_audio_shapes);
    FIELD(_particles);
    FIELD(_ae_change);
}

}  // namespace OTT_XingZhuangXiaoGuai_1_0
