#include "services/voice/idle_prompt.h"

#include "engine/base/time.h"
#include "engine/scene/reflection.h"

using namespace engine;

COMPONENT(AudioTiShi_Controller, Component) { FIELD(_audio); }
COMPONENT(Scan_TiShi_Controller, Component) { FIELD(_audio_tishi); }

void AudioTiShi_Controller::Silence() {
    counting_ = false;
    seconds_left_ = kRepeatSeconds;
    if (_audio) _audio->Stop();
}

void AudioTiShi_Controller::OnEnabled() {
    counting_ = true;
    Prompt();
}

void AudioTiShi_Controller::OnUpdate() {
    if (!counting_) return;
    seconds_left_ -= Time::Delta();
    if (seconds_left_ < 0) Prompt();
}

void AudioTiShi_Controller::Prompt() {
    seconds_left_ = kRepeatSeconds;
    _audio->Play();
}

void Scan_TiShi_Controller::OnDisabled() {
    if (_audio_tishi) _audio_tishi->ResumeCountdown();
}
