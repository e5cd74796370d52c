// TimedQuiz: the question flow of fixed waits. Options are buttons of the scene, bound to `BtnClick`.
//
//   InitData → InitView → [dialog] → DelayQiPao → input ─ right → DoTrue → InitView → DelayQiPao ... → answer panel
//                                                       └ wrong → DoFalse → help from the fourth try on → input
//
// A star lights when the next question is laid out, so the fifth never does.
#pragma once

#include "kit/templates/mini_game.h"

namespace kit {

class TimedQuiz : public MiniGame {
public:
    /// Each clip cuts off the one before.
    engine::Ref<engine::AudioSource> _audio;
    engine::ClipPtr _clip_good, _clip_bad;
    engine::ClipPtr _clip_ber;                  // the pop with which a question appears
    engine::ClipPtr _clip_nizhenbang;           // "well done"
    engine::ClipPtr _clip_zaishishi;            // "try again"
    engine::ClipPtr _clip_dati;                 // "your turn", after the parent has chosen
    engine::ClipPtr _clip_laba;                 // what to do, for ask-again in a game of written questions
    engine::Ref<engine::Node> xuanxiang_Group;  // the options: every button in or under its children
    /// The mascot, with the triggers "true" and "false". A game may have none.
    engine::Ref<engine::Animator> mascot;

    /// `_obj` is the node of the button.
    void BtnClick(engine::Ref<engine::Node> _obj);
    /// Starts the questions over, even in the middle of feedback.
    void AgainBtnClick();

protected:
    /// Draws what holds for all five questions. Runs again whenever the game starts over.
    virtual void InitData() {}
    /// Lays out question `ti_index`: the parent's choice if there is one, else one that it draws.
    virtual void InitView() = 0;
    /// Presents the question; input opens when it ends.
    virtual engine::Task<> DelayQiPao() = 0;
    /// The same for a question that the parent has chosen: by default "your turn", then three seconds.
    virtual engine::Task<> Double_Model_DelayAudioChuTi();
    /// By default: the option shows `daan_index`.
    virtual bool IsRight(engine::Ref<engine::Node> option);
    /// By default: the right sound, a second, then Praise.
    virtual engine::Task<> DoTrue(engine::Ref<engine::Node> option);
    /// By default: Refuse, then Encourage.
    virtual engine::Task<> DoFalse(engine::Ref<engine::Node> option);
    /// Whether the wrong try that has just been counted brings the help. By default from the fourth on one question.
    virtual bool NeedsHelp() const { return false_click >= kTriesBeforeHelp; }
    /// Undoes a wrong try of several picks. It comes after the help, which speaks of what is still in view.
    virtual engine::Task<> ClearTry() { co_return; }
    /// By default the answer panel, a second, and the next part.
    virtual engine::Task<> DelayNext() { return ShowAnswerAndLeave(1); }
    engine::Task<> AskAgain() override { return PlayFor(_clip_laba, 4.4f); }
    std::vector<engine::Ref<engine::Node>> Targets() override { return Options(); }

    // Steps to build feedback from.

    /// Plays a clip and waits that many seconds, or to the end of its words if they take longer.
    engine::Task<> PlayFor(engine::ClipPtr clip, float seconds);
    /// "Well done" while the mascot cheers.
    engine::Task<> Praise(float seconds = 2);
    /// The wrong sound while the option shakes.
    engine::Task<> Refuse(engine::Ref<engine::Node> option, float seconds = 1);
    /// "Try again" while the mascot droops.
    engine::Task<> Encourage(float seconds = 2);
    /// For a game that judges picks itself, having taken them with TakePick.
    void Judge(bool right, engine::Ref<engine::Node> option) { Begin(right ? Solve(option) : Miss(option)); }
    std::vector<engine::Ref<engine::Node>> Options() const;

    int ti_index = 0;     // the current question, which is also the number solved
    int daan_index = 0;   // its answer
    int false_click = 0;  // wrong tries on it
    int misses = 0;       // wrong tries in the whole game, while the scene lives

    void Prepare() override;
    void OnDialogConfirmed() override { Begin(Present()); }
    void ResetProgress() override;
    engine::Task<> PoseQuestion() override;

private:
    void LayOut();
    engine::Task<> Present();
    engine::Task<> Solve(engine::Ref<engine::Node> option);
    engine::Task<> Miss(engine::Ref<engine::Node> option);
};

}  // namespace kit
