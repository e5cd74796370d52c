// The caterpillar train leaves when its wagons show the time on the station clock: first the hour, then the minute.
// A parent who joins reads the hour.
#include "kit/kit.h"
#include "question.h"

namespace OTT_ShiJianMaoMaoChong_1_0 {

using namespace kit;

// Asks one time in two steps, with filling_ naming the wagon whose turn it is. A right hour is
// diverted to GoOnToMinute, which offers the minute within the same question. RightFeedback
// therefore runs for the minute alone.
class GameLogic : public QuestionMachine {
public:
    Ref<Node> _clock, hour_hand, minute_hand;
    /// The hour's and the minute's.
    std::vector<Ref<Node>> _blanks;
    Ref<Node> _train;
    std::vector<Ref<Animator>> wheels;
    ClipPtr _ae_huoche;  // the train drives off

private:
    // Indexes both _quest and _blanks, so the blanks must be listed hour first.
    enum Blank { kHour, kMinute };

    static std::string TwoDigits(int number) { return fmt::format("{:02}", number); }

    std::vector<std::string> Captions(Blank blank) const {
        std::vector<std::string> captions;
        for (int cand : _quest[blank].cands) captions.push_back(TwoDigits(cand));
        return captions;
    }

    void SetUp() override {
        UsePhone(Together::FacadeDriven);
        // RightFeedback drives the train away from here, and Ask puts it back.
        _train_pos_bak = _train->position;
        TurnWheels(false);
    }

    void DoStart() override {
        _next_hour = DrawHours(Dice());
        _next_minute = DrawMinutes(Dice());
    }

    bool ParentPosesQuestions() const override { return false; }
    // The parent's turn ends with the hour; the minute belongs to the child.
    bool CanUsePhone() const override { return filling_ == kHour; }
    PhonePage Choices() override { return PhonePage::Captions("", Captions(kHour)); }
    void SyncViews() override { FrameOnly(_blanks, _state == State::Wait ? _blanks[filling_] : nullptr); }

    void TurnWheels(bool turning) {
        for (const auto& wheel : wheels) wheel->SetEnabled(turning);
    }

    /// Gives the tween that pops the blank's options in.
    Tween Offer(Blank blank) {
        // This and _right_index change as soon as Offer is called, not when its tween plays.
        filling_ = blank;
        _right_index = IndexOf(_quest[blank].cands, _quest[blank].value);
        const auto options = _options->Children();
        Label(options, Captions(blank));
        return PopIn(options, 0.4f);
    }

    // The sound and the new text take effect at the call; only the pop is left to the returned
    // tween.
    Tween FillBlank() {
        _audio_source->PlayOneShot(_ae_right);
        Text& label = LabelOf(_blanks[filling_]);
        label.Set(TwoDigits(_quest[filling_].value));
        return PopIn(label.Self(), 0.4f);
    }

    Task<> Ask() override {
        _quest[kHour] = NextReading(Dice(), _next_hour);
        _quest[kMinute] = NextReading(Dice(), _next_minute);
        PushButtons();

        // At 03:25 the hour hand stands at -102.5 and the minute hand at -150.
        const ClockTime time{_quest[kHour].value, _quest[kMinute].value};
        hour_hand->rotation = time.HourHand();
        minute_hand->rotation = time.MinuteHand();
        for (const auto& blank : _blanks) LabelOf(blank).Set("");
        _train->position = _train_pos_bak;
        TurnWheels(false);
        co_await Sequence().Append(PopIn(_clock, 0.4f)).Join(PopIn(_train, 0.4f)).Append(Offer(kHour));
    }

    Task<> Feedback(int index) override {
        // A wrong hour and both outcomes of the minute take the usual path. A wrong minute leaves
        // the hour's label alone, as only Ask clears the wagons.
        return index == _right_index && filling_ == kHour ? GoOnToMinute() : QuestionMachine::Feedback(index);
    }

    Task<> GoOnToMinute() {
        Judged(true);
        Enter(State::Feedback);
        // FillBlank reads filling_, so it must be called before Offer moves on to the minute;
        // otherwise the wrong wagon would be filled.
        const Tween hour = FillBlank();
        co_await Sequence().Append(hour).Append(Offer(kMinute)).Pause(0.6f);
        co_await Wait(PlayingTogether());
    }

    Task<> RightFeedback(int) override {
        // filling_ is kMinute by now, so this completes the time before the train departs.
        co_await Sequence().Append(FillBlank()).Pause(1);
        TurnWheels(true);
        _audio_source->PlayOneShot(_ae_huoche);
        co_await MoveXTo(_train, _train->WorldPosition().x - 30, 3).With(Ease::InSine);
    }

    std::vector<int> _next_hour, _next_minute;
    Reading _quest[2] = {};
    Blank filling_ = kHour;
    Vec2 _train_pos_bak{0};
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_clock);
    FIELD(hour_hand);
    FIELD(minute_hand);
    FIELD(_blanks);
    FIELD(_train);
    FIELD(wheels);
    FIELD(_ae_huoche);
}

}  // namespace OTT_ShiJianMaoMaoChong_1_0
