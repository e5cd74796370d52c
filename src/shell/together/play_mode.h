// PlayMode, the overlay object "playmode": the switch by which a parent joins a game from a phone.
// It works the enter and leave buttons, the pairing panel and the leave confirmation, for whoever has wired it.
#pragma once

#include "input/phone/pairing_panels.h"

namespace RootScene {

class PlayMode : public engine::Component {
public:
    /// A game that leaves the switch wired as it is when shown.
    class DoubleMode {
    public:
        virtual ~DoubleMode() = default;

        /// 1 when play-together starts, 0 when it ends.
        virtual void OnModeChanged(int v) = 0;
        virtual void OnMessaged(const std::string& v) = 0;
        /// A phone has loaded the page, not necessarily for the first time.
        virtual void OnScanSucceed() = 0;
    };

    enum class Stage { Single, Pairing, Paired };

    /// Who has wired the switch. They differ in their analytics.
    enum class Driver { Shell, Game, Facade };

    struct Wiring {
        Driver driver = Driver::Shell;
        /// A scene's own server, in place of the overlay's.
        engine::Ref<input::EmbeddedWebServer> server;
        /// While it says no, the enter and leave buttons do nothing.
        std::function<bool()> can_switch;
        engine::Callback<> entered, leave_cancelled;
        /// Each with the stage that the switch was in before.
        engine::Callback<Stage> page_loaded, left;
        engine::Callback<std::string> messaged;
    };

    engine::Ref<input::EmbeddedWebServer> ews;
    engine::Ref<engine::Button> yiqiwan;      // "play together"
    engine::Ref<engine::Button> quityiquwan;  // "leave play-together"
    engine::Ref<input::QRCodePanel> qrPanel;
    engine::Ref<input::ParentPanel> parentPanel;
    engine::Ref<engine::Node> qrbtn, quitcheck;
    engine::Ref<engine::Button> quitOK, quitNO;
    /// Hints: waiting for the parent's question, the parent's answer, the child's answer.
    engine::Ref<engine::Node> waitq, waitpa, waitca;

    /// Takes the switch over until the scene ends, or until ClearMode.
    void Wire(Wiring wiring);
    Stage CurrentStage() const { return stage_; }
    /// While the child decides whether to leave, what the phone sends waits, to be passed on if the child stays.
    bool HoldsPhone() const { return quitcheck->Active(); }
    /// The enter or the leave button, whichever shows. They stand at the same place.
    engine::Ref<engine::Node> Toggle() const { return (stage_ == Stage::Single ? yiqiwan : quityiquwan)->Self(); }
    void HideHints();

    // Called by name.

    void Bind(engine::Ref<DoubleMode> d);
    void OnModeChanged(engine::Callback<int> action) { modechanged = std::move(action); }
    void OnMessaged(engine::Callback<std::string> action) { messaged = std::move(action); }
    void OnScanSucceed(engine::Callback<> action) { scansucceed = std::move(action); }
    /// The page that the phone gets.
    void SetIndex(std::string index) { ews->_index = std::move(index); }
    void PushEvent(std::string evt) { ews->pushEvent(std::move(evt)); }
    /// Unwires and hides the switch, and forgets the three callbacks.
    void ClearMode();
    void WaitQuestion() { waitq->Show(); }
    void WaitParentAnswer() { waitpa->Show(); }
    void WaitChildAnswer() { waitca->Show(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override { ClearMode(); }

private:
    using Fields = json::OrderedMap<std::string>;

    void SetStage(Stage stage);
    void Enter();
    void AskToLeave();
    void CancelLeaving();
    void ConfirmLeaving();
    void OnPhone(const std::optional<std::string>& op);
    void OnPageLoaded();
    void FocusOnPairing();
    void Record(const std::string& event, const Fields& fields) const;

    Wiring wiring_;
    Stage stage_ = Stage::Single;
    /// What the phone has sent while the leave confirmation shows.
    std::vector<std::optional<std::string>> held_;

    engine::Ref<DoubleMode> doublemode;
    engine::Callback<int> modechanged;
    engine::Callback<std::string> messaged;
    engine::Callback<> scansucceed;
};

}  // namespace RootScene
