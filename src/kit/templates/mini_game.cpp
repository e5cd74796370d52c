/*
 * Keeps the turn-taking that games share: who may act, which step is running and how the page
 * joins the shell. TakePick closes input for an accepted pick, and the step started through Begin
 * decides when to open it again. OpenInput and CloseInput both end in SyncInput, which brings
 * mask, buttons and cursor in line with input_open_. A parent's phone joins the same flow:
 * AskParent suspends the step until TakePhoneChoice stores a tap.
 */
#include "kit/templates/mini_game.h"

#include <algorithm>

#include "kit/templates/play_together.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;

COMPONENT(MiniGame, Component) {
    FIELD(rowMajorNavi);
    FIELD(zhezhaoPanel);
    OPTIONAL_FIELD(jindulanController);
    OPTIONAL_FIELD(parent_hint_at);
}

namespace {

// Turns the shell's callback into something to await. The name is taken by value so that it
// outlives the caller's string.
Task<> ShellAction(std::string name) {
    co_await UntilCalled([&](Callback<> done) { Navigator::Do(name, done); });
}

Ref<Node> FirstOf(const std::vector<Ref<Node>>& targets) {
    const auto first =
        std::ranges::find_if(targets, [](const Ref<Node>& target) { return target && target->Showing(); });
    return first == targets.end() ? nullptr : *first;
}

}  // namespace

void MiniGame::OnStart() {
    JoinShell({this, [this] { OnDialogConfirmed(); }});
    SetUp();
    Prepare();
    // Input stays closed until the confirmed dialog starts a step that opens it.
    CloseInput();
    rowMajorNavi->HideCursor(0);
}

void MiniGame::JoinShell(Callback<> start) {
    Navigator::Do("AttachCursorNavi", rowMajorNavi, nullptr);
    ShowStars(-1);
    Navigator::Set("dialog_ok", start);
}

void MiniGame::UseAskAgain() {
    Navigator::Register("replay");
    ask_again_ = Navigator::Get<Button>("replay");
    ask_again_->on_click.Add(this, [this] {
        if (!TakePick()) return;
        // The game is passed as a parameter and not captured: the lambda object is gone after this
        // statement, while the coroutine's frame keeps its parameters.
        Begin([](MiniGame* game) -> Task<> {
            co_await game->AskAgain();
            game->OpenInput();
        }(this));
    });
}

void MiniGame::UsePhone(Together way) { together_ = Self()->Add<PlayTogether>(*this, way); }

void MiniGame::OnUpdate() {
    if (!developer_keys_) return;
    // Once the ending has the panel, hiding it would cut the ending off.
    const auto close_panel = [this] {
        if (developer_keys_) Navigator::Get("answer")->Hide();
    };
    if (Input::KeyDown('t')) Navigator::Do("answer", {this, close_panel});
    if (Input::KeyDown('y')) Navigator::Do("error", nullptr);
}

// Tests and closes in one go, so of two quick clicks only the first is taken.
bool MiniGame::TakePick() {
    if (!input_open_) return false;
    CloseInput();
    return true;
}

void MiniGame::OpenInput(Ref<Node> focus) {
    input_open_ = true;
    // Without a given focus the cursor stays where it was, provided that node is still among the
    // targets.
    SyncInput(focus ? focus : rowMajorNavi->Focused());
}

void MiniGame::OpenInputAtFirst() { OpenInput(FirstOf(Targets())); }

void MiniGame::CloseInput() {
    input_open_ = false;
    SyncInput(nullptr);
}

void MiniGame::Refocus() { SyncInput(input_open_ ? FirstOf(Targets()) : nullptr); }

void MiniGame::SyncInput(Ref<Node> focus) {
    zhezhaoPanel->SetActive(!input_open_);
    if (ask_again_) ask_again_->interactable = input_open_;
    if (together_) together_->AllowSwitching(AtRest());
    // The target list is left untouched here; it is rebuilt at the next sync at rest.
    if (!AtRest()) return rowMajorNavi->SetEnabled(false);

    std::vector<Ref<Node>> own = input_open_ ? Targets() : std::vector<Ref<Node>>();
    // Hidden targets are dropped, but null entries are kept on purpose, like the one put in below
    // between the shared buttons and the game's own.
    std::erase_if(own, [](const Ref<Node>& target) { return target && !target->Showing(); });
    auto& targets = rowMajorNavi->_targets = {};
    if (ask_again_ && input_open_) targets.push_back(ask_again_->Self());
    if (together_) targets.push_back(together_->Toggle());
    targets.emplace_back();
    targets.insert(targets.end(), own.begin(), own.end());

    // The wanted focus may have been hidden or removed. Then the game's first showing target takes
    // over, next a shared button, and with neither the focus is null.
    if (!focus || !std::ranges::count(targets, focus)) focus = FirstOf(own) ? FirstOf(own) : FirstOf(targets);
    rowMajorNavi->Reload();
    if (focus) rowMajorNavi->Focus(focus);
    rowMajorNavi->SetEnabled(true);
    // With nothing of its own to point at, a game is steered by the arrows themselves.
    focus ? rowMajorNavi->ShowCursor() : rowMajorNavi->HideCursor(0);
}

void MiniGame::Begin(Task<> step) {
    // The running step is stopped first, so two flows never drive the game at once.
    step_.Stop();
    step_ = Run(std::move(step));
}

Task<> MiniGame::NextQuestion() {
    // Cleared for each question, so that Ask can't mistake the last question's choice for a new
    // one.
    parent_choice.reset();
    if (PlayingTogether() && ParentPosesQuestions()) {
        ClearForParent();
        parent_choice = co_await AskParent(Hint::Question);
    }
    co_await PoseQuestion();
}

void MiniGame::StartOver() {
    // A step still waiting for the parent is abandoned: the flags go here, and Begin stops the
    // step itself.
    awaiting_parent_ = over_ = judging_ = false;
    verdict_.reset();
    CloseInput();
    ResetProgress();
    Begin(NextQuestion());
}

void MiniGame::ShowStars(int solved) {
    if (jindulanController) return jindulanController->DoShowStar(solved);
    Navigator::Register("progressbar").Do("DoShowStar", {solved});
}

Task<> MiniGame::Help() { return ShellAction("error"); }

Task<> MiniGame::ShowAnswerAndLeave(float pause) {
    GameOver();
    // From here on the developer keys can neither open nor hide the answer panel.
    developer_keys_ = false;
    co_await ShellAction("answer");
    if (pause > 0) co_await Seconds(pause);
    Navigator::Next();
}

void MiniGame::Judged(bool right) {
    // Only the first judgement after a phone answer is stored; later ones find judging_ false and
    // change nothing.
    if (std::exchange(judging_, false)) verdict_ = right;
}

bool MiniGame::PlayingTogether() const { return together_ && together_->Paired(); }

void MiniGame::PushButtons() { together_->Offer(); }

Task<PhoneChoice> MiniGame::AskParent(Hint hint) {
    // An old tap would end the wait below at once.
    tapped_.reset();
    awaiting_parent_ = true;
    asked_for_answer_ = hint != Hint::Question;
    CloseInput();
    together_->Offer();
    together_->ShowHint(hint);
    co_await Until([this] { return tapped_.has_value(); });
    co_return *tapped_;
}

bool MiniGame::TakePhoneChoice(const PhoneChoice& choice) {
    // The exchange lets one tap through for each request. If the parent was posing a question,
    // asked_for_answer_ is false, so judging_ stays false and a later Judged leaves verdict_
    // empty.
    if (std::exchange(awaiting_parent_, false)) {
        tapped_ = choice;
        verdict_.reset();
        judging_ = asked_for_answer_;
        together_->ShowHint(Hint::None);
        CloseInput();
        return true;
    }
    // An unrequested choice counts only while input is open and the game allows it; false tells
    // the caller that it was not taken.
    if (!input_open_ || !ParentChoosesMeanwhile()) return false;
    OnPhoneChoice(choice);
    return true;
}

}  // namespace kit
