// AwaitedFlow: the question flow that waits for its voices. Its options are the buttons under `content`.
//
//   PrepareData → [dialog] → Ask → input → DoResult ─ right → DoRight → Ask ... → answer panel
//                                                   └ wrong → DoWrong → input; from the fourth try on, the help
//
// The star bar's mark moves when a question opens, so the fifth star never lights.
#pragma once

#include "kit/templates/mini_game.h"

namespace kit {

class AwaitedFlow : public MiniGame {
public:
    engine::Ref<engine::Node> content;
    engine::Ref<engine::AudioSource> voice;
    engine::ClipPtr right, wrong, tryagain, goodjob;
    /// The mascot, with the states below. A game may have none.
    engine::Ref<engine::Animator> anim;

protected:
    static constexpr char kIdle[] = "OTT_IP_pimo_bance_idle";
    static constexpr char kCheer[] = "OTT_IP_pimo_bance_dui";
    static constexpr char kDroop[] = "OTT_IP_pimo_bance_cuo";

    /// Draws the five questions. Runs again whenever the game starts over.
    virtual void PrepareData() {}
    /// Shows and speaks question `solved`, or the parent's choice; input opens when it ends.
    virtual engine::Task<> Ask() = 0;
    /// Whether option `index` of Options() is a right answer.
    virtual bool IsRight(int index) = 0;
    /// What follows a pick. By default the question is solved or missed; one of several picks opens input again.
    virtual engine::Task<> DoResult(int index) { return IsRight(index) ? Solve(index) : Miss(index); }
    /// By default the right sound, then Praise.
    virtual engine::Task<> DoRight(int index);
    /// The first three wrong tries. By default the option shakes to the wrong sound, then "try again".
    virtual engine::Task<> DoWrong(int index);
    /// What comes before the help on every later one. By default only the shake.
    virtual engine::Task<> BeforeHelp(int index);
    std::vector<engine::Ref<engine::Node>> Targets() override { return Options(); }

    /// DoRight, then the next question or the end.
    engine::Task<> Solve(int index);
    engine::Task<> Miss(int index);
    /// "Well done" while the mascot cheers.
    engine::Task<> Praise();
    /// The wrong sound while the option shakes.
    engine::Task<> Refuse(int index);
    std::vector<engine::Ref<engine::Node>> Options() const;

    int solved = 0;
    int wrong_tries = 0;  // on the current question
    /// Seconds between a solved question and the next.
    float pause_between = 0;

    void Prepare() override;
    void OnDialogConfirmed() override { Begin(NextQuestion()); }
    void ResetProgress() override;
    engine::Task<> PoseQuestion() override;

private:
    void Mood(const char* state) const;
};

}  // namespace kit
