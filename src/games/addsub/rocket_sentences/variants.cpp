// Two plainer rocket games, for developer scenes. They have no play-together switch: a phone joins by loading the
// page of the scene's own server, and stays.
#include "input/phone/pairing_panels.h"
#include "kit/facade/orv_global2.h"
#include "sentences.h"

namespace OTT_FaSheHuoJian_1_0 {

class PlainSentences : public Sentences {
public:
    /// The rocket before and after the last sentence.
    Ref<Node> _rocket_fake, _rocket_true;
    /// Shows while the phone is to pick.
    Ref<Node> _tips;
    Ref<input::EmbeddedWebServer> _ews;

protected:
    PlainSentences() : Sentences(3) {}

    /// The first numbers have been pushed to the new page already.
    virtual void OnPageLoaded() = 0;
    bool ShouldUsePhone() const { return phone_joined_ && _state == State::Wait && CanUsePhone(); }

    void DoStart() override {
        _ews->_simple_handler.Add(this, [this](const std::optional<std::string>& op) { OnPhone(op); });
    }

    void OfferFirstNumbers() override { _ews->pushEvent(Choices().content); }
    int TriesBeforeHelp() const override { return 3; }

    void SyncViews() override {
        Sentences::SyncViews();
        _tips->SetActive(ShouldUsePhone());
    }

    Task<> Wait(bool first_wait) override {
        co_await Sentences::Wait(first_wait);
        if (ShouldUsePhone()) CloseInput();
    }

    Task<> WrongFeedback(int) override { co_await Sound(_ae_wrong, 1); }

    Task<> Finish() override {
        _rocket_fake->Hide();
        _rocket_true->Show();
        co_await Seconds(3);
    }

private:
    void OnPhone(const std::optional<std::string>& op) {
        if (!op) {
            phone_joined_ = true;
            _ews->PushAgain(Choices().content);
            OnPageLoaded();
        } else if (const auto choice = Choices().Match(*op); choice && ShouldUsePhone()) {
            CloseInput();
            Pick(choice->index);
        }
    }

    bool phone_joined_ = false;
};

COMPONENT(PlainSentences, Sentences) {
    FIELD(_rocket_fake);
    FIELD(_rocket_true);
    FIELD(_tips);
    FIELD(_ews);
}

/// The child plays alone until a phone loads the page.
class GameLogic1 : public PlainSentences {
    void OnPageLoaded() override {
        if (_state == State::Wait) Begin(Wait(false));
    }

    Task<> Wait(bool first_wait) override {
        co_await PlainSentences::Wait(first_wait);
        KeepCursor();
    }
};

COMPONENT(GameLogic1, PlainSentences) {}

/// Nothing is asked until a phone loads the page, and each load brings a new sentence.
class GameLogic2 : public PlainSentences {
public:
    ClipPtr _audio_wrong, _audio_finish;

private:
    void SetUp() override {
        _player_qrcode_panel = OrvGlobal2::OrvGet<Ref<input::QRCodePanel>>("PlayerQRCodePanel");
        _player_qrcode_panel->_ews = _ews;
    }

    void OnDialogConfirmed() override {
        DoStart();
        Enter(State::WaitAsk);
        OpenInputAtFirst();
    }

    void OnPageLoaded() override {
        // A complete sentence is being judged, or has ended the game.
        if (Complete()) return;
        CloseInput();
        Begin(PoseQuestion());
    }

    void SyncViews() override {
        PlainSentences::SyncViews();
        _player_qrcode_panel->Self()->SetActive(_state == State::WaitAsk);
    }

    std::vector<Ref<Node>> Targets() override {
        if (_state == State::WaitAsk) return {_player_qrcode_panel->_cursorPosition};
        return PlainSentences::Targets();
    }

    bool RefocusForSecondPick() const override { return true; }
    Task<> Help() override { return Speak(_audio_wrong); }

    Task<> Finish() override {
        co_await PlainSentences::Finish();
        co_await Speak(_audio_finish);
    }

    Ref<input::QRCodePanel> _player_qrcode_panel;
};

COMPONENT(GameLogic2, PlainSentences) {
    FIELD(_audio_wrong);
    FIELD(_audio_finish);
}

}  // namespace OTT_FaSheHuoJian_1_0
