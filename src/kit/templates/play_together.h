// PlayTogether: connects a MiniGame to the overlay's play-together switch, in each of the three ways.
// Games call MiniGame::UsePhone and never see this class.
#pragma once

#include "kit/templates/mini_game.h"
#include "shell/together/play_mode.h"

namespace kit {

class PlayTogether : public engine::Component, public RootScene::PlayMode::DoubleMode {
public:
    PlayTogether(MiniGame& game, Together way) : game_(game), way_(way) {}

    bool Paired() const { return switch_->CurrentStage() == Stage::Paired; }
    /// The enter or the leave button, whichever shows.
    engine::Ref<engine::Node> Toggle() const { return switch_->Toggle(); }
    void AllowSwitching(bool allowed);
    /// Sends the game's current choices to the phone: a new round, for a new question.
    void Offer();
    /// Sends them again, for a page that has just loaded or a switch that has changed: the round stays, so that a tap
    /// made on them still counts, unless the choices have changed meanwhile.
    void OfferAgain();
    void ShowHint(Hint hint);

    void OnModeChanged(int v) override;
    void OnMessaged(const std::string& v) override;
    void OnScanSucceed() override;

protected:
    void OnCreated() override;

private:
    using Stage = RootScene::PlayMode::Stage;

    input::TvState Describe() const;

    void WireForGame();
    void WireThroughFacade();

    MiniGame& game_;
    Together way_;
    engine::Ref<RootScene::PlayMode> switch_;
    engine::Ref<input::EmbeddedWebServer> _ews;
    bool awaiting_scan_ = false;
    /// This game's number for the phone, and the taps it has taken.
    int game_number_ = 0, taken_ = 0;
};

}  // namespace kit
