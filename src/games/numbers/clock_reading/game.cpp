// Read the cuckoo clock. The right time calls the owl out of its door.
#include "kit/kit.h"
#include "question.h"

namespace OTT_HuanRanYiXinDeZhong_1_0 {

using namespace kit;

class GameLogic : public QuestionMachine {
public:
    // Shares its indexes with _text_quests: one number picks both the clip and the time it speaks,
    // so both lists need the same order.
    std::vector<ClipPtr> _audio_quests;
    std::vector<std::string> _text_quests;  // the time of each
    Ref<Animator> _actor;
    /// Child 0 is the hour hand, child 1 the minute hand.
    Ref<Node> _clock;
    Ref<Node> effect;
    ClipPtr _ae_owl;

private:
    void SetUp() override { UseAskAgain(); }

    void DoStart() override { _next_quest = Dice().Shuffled(Numbers(0, std::ssize(_audio_quests) - 1)); }

    Task<> Ask() override {
        // Kept in a field because AskAgain and RightFeedback play the same clip again.
        _quest = Cycle(_next_quest);
        const std::string& text = _text_quests.at(_quest);
        const std::vector<std::string> cands = DrawCandidates(Dice(), text);
        _right_index = IndexOf(cands, text);

        // 03:30 turns the hour hand to -105 and the minute hand to -180, since the hour hand also
        // moves with the minutes.
        const ClockTime time = ClockTime::Parse(text);
        _clock->Child(0)->rotation = time.HourHand();
        _clock->Child(1)->rotation = time.MinuteHand();
        _actor->SetInteger("state", 0);
        Label(_options->Children(), cands);
        // RightFeedback leaves one option singled out, so that is undone before the next options
        // appear.
        LightOnly(_options->Children(), nullptr);
        co_await Sequence().Pause(0.5f).Append(PopIn(_options->Children(), 0.5f));
        co_await AskAgain();
    }

    Task<> AskAgain() override { co_await Sound(_audio_quests[_quest], 1); }

    Task<> RightFeedback(int index) override {
        LightOnly(_options->Children(), _options->Child(index));
        _actor->SetInteger("state", 1);
        // Runs beside the spoken time: the effect shows after 1.5 seconds, then the owl calls. The
        // effect is hidden only when both the clip and this tween have ended.
        const Tween celebration =
            Sequence().Pause(1.5f).Call([this] { effect->Show(); }).Append(Sound(_ae_owl)).Pause(3.5f);
        co_await Sequence().Append(Sound(_audio_quests[_quest], 1)).Join(celebration);
        effect->Hide();
    }

    std::vector<int> _next_quest;
    int _quest = 0;
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_audio_quests);
    FIELD(_text_quests);
    FIELD(_actor);
    FIELD(_clock);
    FIELD(effect);
    FIELD(_ae_owl);
}

}  // namespace OTT_HuanRanYiXinDeZhong_1_0
