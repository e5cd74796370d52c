// The spoken prompt (tishi) that reminds an idle child what to do.
#pragma once

#include "engine/audio/audio_source.h"

/// Plays its prompt when it is shown, and again every 30 seconds.
class AudioTiShi_Controller : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audio;

    /// Stops the prompt and the countdown.
    void Silence();
    /// Lets the countdown run again; nothing plays at once.
    void ResumeCountdown() { counting_ = true; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override { Silence(); }

private:
    static constexpr float kRepeatSeconds = 30;

    void Prompt();

    bool counting_ = false;
    float seconds_left_ = kRepeatSeconds;
};

/// Keeps a prompt silent for as long as its own node, a panel with a code to scan, is shown.
class Scan_TiShi_Controller : public engine::Component {
public:
    engine::Ref<AudioTiShi_Controller> _audio_tishi;

protected:
    void OnEnabled() override { _audio_tishi->Silence(); }
    void OnDisabled() override;
};
