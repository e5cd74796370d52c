// QuestionMachine: the question flow of states and tweens, which reaches the shell through the facade.
// Its options are made for each question from a template.
//
//   [dialog] → DoStart → (WaitAsk) → Ask → Wait ─ right → RightFeedback → star → Ask ... → Finish → answer panel
//                                               └ wrong → WrongFeedback → help at every fourth try → Wait
#pragma once

#include "kit/templates/mini_game.h"

namespace kit {

class QuestionMachine : public MiniGame {
public:
    enum class State { Init, WaitAsk, Ask, Wait, Answer, Feedback, Finish };

    /// Clips play on top of each other.
    engine::Ref<engine::AudioSource> _audio_source;
    engine::ClipPtr _ae_ber, _ae_right, _ae_wrong;  // the pop of something appearing, right, wrong
    /// The options are its children.
    engine::Ref<engine::Node> _options;
    engine::Template _prefab_option;

    /// What a click on option `index` does. Only in Wait.
    void Answer(int index);

protected:
    /// Builds the question pool, when the intro dialog is confirmed.
    virtual void DoStart() {}
    /// Draws the question, or takes the parent's choice, and builds it on the screen; sets `_right_index`.
    virtual engine::Task<> Ask() = 0;
    /// Waits for an answer; `first_wait` puts the focus on the first option.
    virtual engine::Task<> Wait(bool first_wait);
    /// Whether, when playing together, the pick that is due is the parent's. Choices() are then the options, in order.
    virtual bool CanUsePhone() const { return false; }
    /// What follows a pick. By default option `_right_index` solves the question and any other is a miss; a question
    /// of several picks goes on with Wait.
    virtual engine::Task<> Feedback(int index) { return index == _right_index ? Solve(index) : Miss(index); }
    /// Celebrates a right answer. By default only with the right sound.
    virtual engine::Task<> RightFeedback(int index);
    /// By default the wrong sound, while the option wobbles.
    virtual engine::Task<> WrongFeedback(int index);
    /// Opens the same question again after a miss.
    virtual engine::Task<> ReAsk() { return Wait(false); }
    /// What comes between the fifth star and the answer panel. By default a second.
    virtual engine::Task<> Finish();
    /// By default the answer panel, then the next part.
    virtual void Leave();
    /// The help comes after every so many wrong tries.
    virtual int TriesBeforeHelp() const;
    /// Brings the scene in line with `_state`; runs at every change of it.
    virtual void SyncViews() {}
    std::vector<engine::Ref<engine::Node>> Targets() override { return _options->Children(); }

    /// RightFeedback, the star, then the next question or the end.
    engine::Task<> Solve(int index);
    /// WrongFeedback, the help when it is due, then ReAsk.
    engine::Task<> Miss(int index);
    /// Goes on with a pick that has been taken, whoever made it.
    void Pick(int index);
    /// Replaces the options by `count` new ones whose clicks answer with their index.
    std::vector<engine::Ref<engine::Node>> MakeOptions(size_t count);
    /// A tween that starts a clip and, with `ratio` 1, lasts as long.
    engine::Tween Sound(engine::ClipPtr clip, float ratio = 0) const;
    /// The facade's speaker says a clip.
    engine::Task<> Speak(engine::ClipPtr clip);
    void Enter(State state);

    State _state = State::Init;
    int _progress = 0;  // questions solved
    int _right_index = -1;
    int _wrong_count = 0;  // since the question opened, or since the last help

    engine::Task<> Help() override;
    void ClearForParent() override { Enter(State::WaitAsk); }
    void JoinShell(engine::Callback<> start) override;
    void OnDialogConfirmed() override;
    void ResetProgress() override;
    engine::Task<> PoseQuestion() override;
};

}  // namespace kit
