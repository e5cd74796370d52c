// MiniGame: what every game does with the shell. It owns the one gate through which answers come, the focus, the star
// bar, the help, the ending and the parent's phone. A game derives from one of the three question flows built on it:
// TimedQuiz, QuestionMachine or AwaitedFlow. docs/adding-a-game.md walks through one.
#pragma once

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "input/navigation/row_major_navi.h"
#include "kit/progress/jindutiao_controller.h"
#include "kit/templates/phone_page.h"

namespace kit {

class PlayTogether;

/// Who works the play-together switch. The child sees nearly the same; the analytics and the waiting panel differ.
enum class Together { ShellDriven, GameDriven, FacadeDriven };
/// What the TV shows while it waits for the phone.
enum class Hint { Question, Answer, None };

class MiniGame : public engine::Component {
public:
    static constexpr int kQuestions = 5;
    static constexpr int kTriesBeforeHelp = 4;

    engine::Ref<input::RowMajorNavi> rowMajorNavi;
    engine::Ref<engine::Node> zhezhaoPanel;  // the mask that takes every click while input is closed
    /// A star bar of the scene's own, in place of the overlay's.
    engine::Ref<JinDuTiao_Controller> jindulanController;
    /// Where the overlay asks the parent for a question, in canvas pixels from the middle: somewhere that covers
    /// nothing the child needs while the game waits.
    engine::Vec2 parent_hint_at{0, 60};

protected:
    // What a game may say of itself.

    /// Runs when the scene starts, under the intro dialog: the place for the Use calls below.
    virtual void SetUp() {}
    /// The controls that can be focused while input is open; hidden ones are left out. With `_auto_navi` off, an empty
    /// entry ends a row. The ask-again and play-together buttons are added as a row above.
    virtual std::vector<engine::Ref<engine::Node>> Targets() = 0;
    /// Speaks the question again. Input is closed meanwhile.
    virtual engine::Task<> AskAgain() { co_return; }
    /// What the phone offers now. A tap on anything else never reaches the game.
    virtual PhonePage Choices() { return {}; }
    /// Whether, when playing together, each question waits for the parent to choose it.
    virtual bool ParentPosesQuestions() const { return true; }
    /// Empties the scene before that wait.
    virtual void ClearForParent() {}
    /// Whether, when playing together, the parent may choose while the child's input is open. OnPhoneChoice then
    /// takes every such tap.
    virtual bool ParentChoosesMeanwhile() const { return false; }
    virtual void OnPhoneChoice(const PhoneChoice&) {}

    void UseAskAgain();
    void UsePhone(Together way);
    /// T shows the answer panel and Y plays the help.
    void UseDeveloperKeys() { developer_keys_ = true; }

    // The gate. Confirm clicks whatever is under the cursor, and small children press it twice: so every handler of
    // a pick begins with `if (!TakePick()) return;`.

    /// Says whether input was open, and closes it.
    [[nodiscard]] bool TakePick();
    /// Puts the focus on `focus`; without one it stays where it was, if that is still a target.
    void OpenInput(engine::Ref<engine::Node> focus = nullptr);
    void OpenInputAtFirst();
    void CloseInput();
    /// Lets the cursor stay and move although input is closed. A game without targets has none to keep.
    void KeepCursor() { rowMajorNavi->SetEnabled(!!rowMajorNavi->Focused()); }
    bool InputOpen() const { return input_open_; }
    /// Input is open and no overlay panel has the remote. For a game that reads keys itself.
    bool HasRemote() const { return input_open_ && rowMajorNavi->IsActive(); }

    // The steps of a game.

    /// Makes `step` what the game is doing, in place of whatever it was doing.
    void Begin(engine::Task<> step);
    /// Waits for the parent where the parent poses it, then poses the next question.
    engine::Task<> NextQuestion();
    /// Back to the first question, with no stars.
    void StartOver();
    /// Lights `solved` stars and marks the next; -1 clears the bar.
    void ShowStars(int solved);
    /// The part's help voice.
    virtual engine::Task<> Help();
    /// The answer panel, then `pause` seconds, then the next part.
    engine::Task<> ShowAnswerAndLeave(float pause);
    /// The last question has been solved; the ending follows.
    void GameOver() { over_ = true; }
    /// The answer is right or wrong. When the parent's tap began it, the phone is told.
    void Judged(bool right);

    // Playing together.

    bool PlayingTogether() const;
    /// Offers Choices() and waits for a tap. Meanwhile the remote can only leave play-together.
    engine::Task<PhoneChoice> AskParent(Hint hint);
    /// Offers Choices() without waiting.
    void PushButtons();
    /// What the parent has chosen as the current question; empty when the game draws it.
    std::optional<PhoneChoice> parent_choice;

    // For the three flows.

    /// Attaches the navigator, shows the star bar, and has `start` run when the intro dialog is confirmed.
    virtual void JoinShell(engine::Callback<> start);
    /// After SetUp, still under the dialog.
    virtual void Prepare() {}
    virtual void OnDialogConfirmed() { StartOver(); }
    virtual void ResetProgress() = 0;
    /// Shows the next question and opens input.
    virtual engine::Task<> PoseQuestion() = 0;

    static engine::Random& Dice() { return engine::Random::Shared(); }

    void OnStart() final;
    void OnUpdate() override;

private:
    friend class PlayTogether;

    bool AtRest() const { return input_open_ || awaiting_parent_; }
    bool Over() const { return over_; }
    /// What the TV judged the last answer that a tap of the parent's began; nothing until then, or for a question.
    std::optional<bool> Verdict() const { return verdict_; }
    bool WaitsForParent() const { return awaiting_parent_ || (input_open_ && ParentChoosesMeanwhile()); }
    void SyncInput(engine::Ref<engine::Node> focus);
    void Refocus();
    /// Says whether the game has taken it.
    bool TakePhoneChoice(const PhoneChoice& choice);

    engine::Routine step_;
    engine::Ref<engine::Button> ask_again_;
    engine::Ref<PlayTogether> together_;
    std::optional<PhoneChoice> tapped_;
    std::optional<bool> verdict_;
    bool input_open_ = false, awaiting_parent_ = false, developer_keys_ = false, over_ = false;
    /// The parent's tap that is awaited answers the question; and once taken, it awaits its verdict.
    bool asked_for_answer_ = false, judging_ = false;
};

}  // namespace kit
