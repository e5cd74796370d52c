/*
 * Moves a switch between playing alone, pairing with a phone and playing paired, and tells whoever
 * wired it about each change. Wire installs one Wiring at a time; button clicks and phone input
 * then change stage_ through SetStage and call back into wiring_. When enabled, the component
 * wires itself, passing events to the bound DoubleMode and to the callbacks set by name. Phone
 * input enters through OnPhone, which holds it back, pairs, or passes it on, depending on the
 * stage and on whether the leave question is open.
 */
#include "shell/together/play_mode.h"

#include "services/communication_app_to_android.h"
#include "shell/overlay/menu_manager.h"

namespace RootScene {

using namespace engine;
namespace Host = CommunicationAppToAndroid;

COMPONENT(PlayMode, Component) {
    FIELD(ews);
    FIELD(yiqiwan);
    FIELD(quityiquwan);
    FIELD(qrPanel);
    FIELD(parentPanel);
    FIELD(qrbtn);
    FIELD(quitcheck);
    FIELD(quitOK);
    FIELD(quitNO);
    FIELD(waitq);
    FIELD(waitpa);
    FIELD(waitca);
    METHOD(Bind);
    METHOD(OnModeChanged);
    METHOD(OnMessaged);
    METHOD(OnScanSucceed);
    METHOD(SetIndex);
    METHOD(PushEvent);
    METHOD(ClearMode);
    METHOD(WaitQuestion);
    METHOD(WaitParentAnswer);
    METHOD(WaitChildAnswer);
}

namespace {

// Further messages are dropped, so the list stays bounded however long the leave question is open.
constexpr size_t kMostHeld = 8;

MenuManager& Menu() { return *MenuManager::Instance(); }

}  // namespace

// A null leaves the earlier binding in place. ClearMode keeps the binding too, though it forgets
// the three callbacks.
void PlayMode::Bind(Ref<DoubleMode> d) {
    if (d) doublemode = d;
}

void PlayMode::OnEnabled() {
    auto change_mode = [this](int v) {
        if (doublemode) Guard([&] { doublemode->OnModeChanged(v); });
        modechanged(v);
    };
    Wire({.entered = {this, [=] { change_mode(1); }},
          .page_loaded = {this,
                          [this](Stage) {
                              if (doublemode) doublemode->OnScanSucceed();
                              scansucceed();
                          }},
          .left = {this, [=](Stage) { change_mode(0); }},
          .messaged = {this, [this](const std::string& op) {
                           if (doublemode) doublemode->OnMessaged(op);
                           messaged(op);
                       }}});
}

void PlayMode::ClearMode() {
    for (const auto& button : {yiqiwan, quityiquwan, quitOK, quitNO}) {
        button->on_click.Clear();
        button->interactable = true;
    }
    // Must come before wiring_ is reset, which drops the reference to the server that the handler
    // was added to.
    if (wiring_.server) wiring_.server->_simple_handler.Clear();
    wiring_ = {};
    modechanged = nullptr;
    messaged = nullptr;
    scansucceed = nullptr;
    qrPanel->_ews = parentPanel->_ews = ews;
    SetStage(Stage::Single);
    // Comes after SetStage, which shows this button for Stage::Single.
    yiqiwan->Self()->Hide();
}

void PlayMode::Wire(Wiring wiring) {
    // Takes off the previous handlers, so that no click or message is handled twice. It also
    // forgets the callbacks set by name, so these have to be set after wiring.
    ClearMode();
    wiring_ = std::move(wiring);
    if (!wiring_.server) wiring_.server = ews;
    qrPanel->_ews = parentPanel->_ews = wiring_.server;
    wiring_.server->_simple_handler.Add(this, [this](const auto& op) { OnPhone(op); });
    yiqiwan->on_click.Add(this, [this] { Enter(); });
    quityiquwan->on_click.Add(this, [this] { AskToLeave(); });
    quitNO->on_click.Add(this, [this] { CancelLeaving(); });
    quitOK->on_click.Add(this, [this] { ConfirmLeaving(); });
    SetStage(Stage::Single);
}

void PlayMode::SetStage(Stage stage) {
    stage_ = stage;
    yiqiwan->Self()->SetActive(stage == Stage::Single);
    quityiquwan->Self()->SetActive(stage != Stage::Single);
    qrPanel->Self()->SetActive(stage == Stage::Pairing);
    // Closing the question ends HoldsPhone, and clearing held_ discards what was waiting. A caller
    // that still needs those messages has to take them out first.
    quitcheck->Hide();
    held_.clear();
    HideHints();
}

void PlayMode::HideHints() {
    for (const auto& hint : {waitq, waitpa, waitca, parentPanel->Self()}) hint->Hide();
}

void PlayMode::Enter() {
    if (wiring_.can_switch && !wiring_.can_switch()) return;
    SetStage(Stage::Pairing);
    const bool by_shell = wiring_.driver == Driver::Shell;
    Record("play_together",
           by_shell ? Fields{{"frompage", Host::State().from_page}, {"timer", Host::LocalTime()}} : Fields{});
    // Toggle picks the button by stage_, so the stage must be set before the focus.
    FocusOnPairing();
    wiring_.entered();
}

void PlayMode::FocusOnPairing() { Menu().FocusOn({Toggle(), nullptr, qrbtn}, Toggle()); }

void PlayMode::AskToLeave() {
    // can_switch is asked only once paired: leaving the pairing panel cannot be vetoed.
    if (stage_ == Stage::Paired && wiring_.can_switch && !wiring_.can_switch()) return;
    quitcheck->Show();
    // Small children press confirm twice: the second press must keep the parent in.
    Menu().FocusOn({quitNO->Self(), quitOK->Self()}, quitNO->Self());
}

void PlayMode::CancelLeaving() {
    quitcheck->Hide();
    if (stage_ == Stage::Pairing) {
        FocusOnPairing();
    } else {
        Menu().SetLocalNavi(true);
        wiring_.leave_cancelled();
    }
    // The question is already hidden, so OnPhone does not hold these again. The loop runs over a
    // list moved out of held_, because the first message may pair and SetStage then clears held_.
    // With "a" and "b" held while pairing, "a" pairs and "b" arrives as a message.
    for (const auto& op : std::exchange(held_, {})) OnPhone(op);
}

void PlayMode::ConfirmLeaving() {
    // Kept for the left callback, since SetStage overwrites stage_.
    const Stage before = stage_;
    SetStage(Stage::Single);
    Menu().SetLocalNavi(true);
    wiring_.left(before);
    Host::StopTime();
    Record("exit_play_together", {{"timer", Host::LocalTime()}, {"du_time", fmt::format("{}", Host::State().du_time)}});
}

// An empty op means that the page has loaded. In Stage::Single a message with text is dropped.
void PlayMode::OnPhone(const std::optional<std::string>& op) {
    if (HoldsPhone()) {
        if (held_.size() < kMostHeld) held_.push_back(op);
        return;
    }
    // A phone whose page is still open from an earlier game pairs with a tap.
    if (!op || stage_ == Stage::Pairing) return OnPageLoaded();
    if (stage_ == Stage::Paired) wiring_.messaged(*op);
}

void PlayMode::OnPageLoaded() {
    const Stage before = stage_;
    // Only the shell hears of a page loaded while playing alone; the stage stays Single even then.
    if (before == Stage::Single && wiring_.driver != Driver::Shell) return;
    if (before == Stage::Pairing) {
        SetStage(Stage::Paired);
        Menu().SetLocalNavi(true);
    }
    wiring_.page_loaded(before);
    // For Facade, a reload while paired is reported to page_loaded but neither recorded nor timed
    // anew.
    if (before != Stage::Pairing && wiring_.driver == Driver::Facade) return;
    Log::Debug("扫码成功---------------");
    Record("play_together", {{"class", Host::State().from_page}, {"timer", Host::LocalTime()}});
    Host::StartTime();
}

void PlayMode::Record(const std::string& event, const Fields& fields) const {
    wiring_.driver == Driver::Facade ? Host::DurnayTracer(event, fields) : Host::RecordEvent(event, fields);
}

}  // namespace RootScene
