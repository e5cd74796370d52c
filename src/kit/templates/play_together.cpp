/*
 * Carries events between the play-together switch, the phone's web server and one MiniGame. Mode
 * changes and page loads end in a restart of the game or in its choices being sent again, and
 * messages become choices that the game may take. The web server in turn asks for the game's state
 * through Describe. Which server is used, and who reports the events, depends on `way_`, settled
 * once in OnCreated.
 */
#include "kit/templates/play_together.h"

#include "kit/facade/orv_global2_ott.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;
using RootScene::PlayMode;

void PlayTogether::OnCreated() {
    // Counted across all games of the process, so each new one gets a higher number than the last.
    static int games = 0;
    game_number_ = ++games;
    Navigator::IMObject& playmode = Navigator::Register("playmode");
    switch_ = Navigator::Get<PlayMode>("playmode");
    if (way_ == Together::FacadeDriven) {
        WireThroughFacade();
    } else {
        _ews = switch_->ews;
        playmode.Do("Bind", {Ref<PlayMode::DoubleMode>(this)});
        if (way_ == Together::GameDriven) WireForGame();
        Offer();
    }
    // Must come after the branches above, since each of them sets `_ews`.
    _ews->_tv_state = {this, [this](input::TvState& state) { state = Describe(); }};
}

// A finished game reports "over" whatever the switch says. "parent" needs a paired phone, a game
// that waits for the parent and a switch that holds nothing back; otherwise a paired game reports
// "child".
input::TvState PlayTogether::Describe() const {
    const auto turn = [this]() -> std::string {
        if (game_.Over()) return "over";
        switch (switch_->CurrentStage()) {
            case Stage::Single: return "alone";
            case Stage::Pairing: return "pairing";
            case Stage::Paired: break;
        }
        // While the child decides whether to leave, the TV holds a tap back.
        return game_.WaitsForParent() && !switch_->HoldsPhone() ? "parent" : "child";
    };
    return {.game = game_number_,
            .turn = turn(),
            .taken = taken_,
            .right = game_.Verdict(),
            .holds_taps = switch_->HoldsPhone()};
}

void PlayTogether::WireForGame() {
    // These handlers lead to the same three methods that DoubleMode declares, so the game reacts
    // alike in either way.
    switch_->Wire({
        .driver = PlayMode::Driver::Game,
        .entered = {this, [this] { OnModeChanged(1); }},
        .page_loaded = {this, [this](Stage) { OnScanSucceed(); }},
        .left = {this, [this](Stage) { OnModeChanged(0); }},
        .messaged = {this, [this](const std::string& op) { OnMessaged(op); }},
    });
}

// Here the component adds a web server of its own and publishes it with its callbacks under one
// facade key. Nothing is offered yet; the choices first go out on a scan or with a later Offer.
void PlayTogether::WireThroughFacade() {
    _ews = Self()->Add<input::EmbeddedWebServer>();
    OrvGlobal2::OrvSet("PlayerModeSwitch", OrvGlobal2_OTT::PlayerModeSwitch{
                                               ._ews = _ews,
                                               .CanSwitch = [this] { return game_.AtRest(); },
                                               .OnScan = {this, [this] { OfferAgain(); }},
                                               .OnCancel = {this, [this] { game_.Refocus(); }},
                                               .OnSingle = {this, [this] { game_.StartOver(); }},
                                               .OnDouble = {this, [this] { game_.StartOver(); }},
                                               .OnOp = {this, [this](const std::string& op) { OnMessaged(op); }},
                                           });
}

// Entering only clears the stars and offers the choices; the restart waits for the phone's page to
// load. Leaving restarts at once, for the child alone.
void PlayTogether::OnModeChanged(int v) {
    awaiting_scan_ = v != 0;
    if (!awaiting_scan_) return game_.StartOver();
    game_.ShowStars(-1);
    OfferAgain();
}

// The first load after entering restarts the game and clears the flag. A later one, such as a
// reloaded page, finds it false and just sends the choices again, so progress is kept.
void PlayTogether::OnScanSucceed() { std::exchange(awaiting_scan_, false) ? game_.StartOver() : OfferAgain(); }

void PlayTogether::OnMessaged(const std::string& v) {
    // Choices() is asked anew for each message, so an op left over from an earlier question is
    // dropped unless it is offered now too. `taken_` grows by 1 only if the game accepts the tap.
    if (const auto choice = game_.Choices().Match(v)) taken_ += game_.TakePhoneChoice(*choice);
}

void PlayTogether::AllowSwitching(bool allowed) {
    switch_->yiqiwan->interactable = switch_->quityiquwan->interactable = allowed;
}

void PlayTogether::Offer() {
    PhonePage page = game_.Choices();
    _ews->_index = std::move(page.file);
    _ews->pushEvent(std::move(page.content));
}

void PlayTogether::OfferAgain() {
    PhonePage page = game_.Choices();
    _ews->_index = std::move(page.file);
    _ews->PushAgain(std::move(page.content));
}

// Hides the old hint first, so Hint::None needs nothing more. Only the shell-driven way uses
// `parent_hint_at`; the others show the parent panel where it stands.
void PlayTogether::ShowHint(Hint hint) {
    switch_->HideHints();
    if (hint == Hint::Answer) switch_->WaitParentAnswer();
    if (hint != Hint::Question) return;
    if (way_ != Together::ShellDriven) return switch_->parentPanel->Self()->Show();
    switch_->waitq->position = game_.parent_hint_at;
    switch_->WaitQuestion();
}

}  // namespace kit
