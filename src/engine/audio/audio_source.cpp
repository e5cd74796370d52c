/*
 * Keeps a list of voices, each with a start time on the engine's clock, and derives position and
 * end from that clock alone. Begin adds a voice and runs OnUpdate, which starts the sound when its
 * time has come, follows the volume and drops voices that are over. A pause freezes the source's
 * own time; Resume then moves the start times on by the length of the pause.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/scene/reflection.h"

namespace engine {

COMPONENT(AudioSource, Component) {
    OPTIONAL_FIELD(clip);
    FIELD(volume);
    FIELD(loop);
    FIELD(play_when_shown);
    describer.Method("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play));
    METHOD(Stop);
}

Event<std::string>& AudioSource::Spoke() {
    static Global<Event<std::string>> spoke;
    return *spoke;
}

double AudioSource::Now() const { return paused_at_.value_or(Component::Now()); }

bool AudioSource::Over(const Voice& voice) const {
    return !(voice.is_main && loop) && Now() >= voice.start + voice.clip->Length();
}

void AudioSource::Play(ClipPtr next) {
    clip = std::move(next);
    Play();
}

void AudioSource::PlayDelayed(float seconds) {
    std::erase_if(voices_, [](const Voice& voice) { return voice.is_main; });
    Begin({clip, Component::Now() + seconds, 1, true});
}

void AudioSource::PlayOneShot(ClipPtr shot, float loudness) {
    Begin({std::move(shot), Component::Now(), loudness, false});
}

void AudioSource::Begin(Voice voice) {
    if (!voice.clip || !Enabled() || !Self()->Showing()) return;
    // Must come before the voice is added, or the pause would push back the new start as well.
    Resume();
    voices_.push_back(std::move(voice));
    OnUpdate();
}

void AudioSource::Stop() {
    voices_.clear();
    paused_at_.reset();
}

void AudioSource::Pause() {
    paused_at_ = Now();
    for (Voice& voice : voices_) {
        if (voice.playback) voice.playback->Pause();
    }
}

void AudioSource::Resume() {
    if (!paused_at_) return;
    // Paused at 0.8 and resumed at 5.8, a voice that started at 0.5 now starts at 5.5, so it still
    // stands at 0.3.
    const double pause = Component::Now() - *std::exchange(paused_at_, std::nullopt);
    for (Voice& voice : voices_) {
        voice.start += pause;
        if (voice.playback && !Halted()) voice.playback->Resume();
    }
}

void AudioSource::OnHold(bool held) {
    // A source paused by Pause stays so when the hold ends.
    if (paused_at_) return;
    for (Voice& voice : voices_) {
        if (voice.playback) held ? voice.playback->Pause() : voice.playback->Resume();
    }
}

bool AudioSource::Playing() const {
    return !paused_at_ && std::ranges::any_of(voices_, [this](const Voice& voice) { return !Over(voice); });
}

float AudioSource::Position() const {
    const auto voice = std::ranges::find_if(voices_, &Voice::is_main);
    if (voice == voices_.end() || Over(*voice) || Now() <= voice->start) return 0;
    // Only a loop gets past its length: 2.5 seconds into a clip of 1 second gives 0.5.
    return static_cast<float>(std::fmod(Now() - voice->start, voice->clip->Length()));
}

Task<> AudioSource::PlayToEnd(ClipPtr next) {
    // Not moved, since the length is read from `next` below.
    Play(next);
    co_await Seconds(LengthOf(next));
}

void AudioSource::OnEnabled() {
    if (play_when_shown) Play();
}

void AudioSource::OnUpdate() {
    // Begin calls this too, also while the scene is held.
    if (Halted()) return;
    // Only a voice that has begun may be dropped: one shorter than a frame would otherwise vanish
    // unheard, its words never raised.
    std::erase_if(voices_, [this](const Voice& voice) { return voice.playback && Over(voice); });
    std::vector<std::string> spoken;
    for (Voice& voice : voices_) {
        if (!paused_at_ && !(voice.playback && voice.is_main && loop))
            WakeAt(voice.start + (voice.playback ? voice.clip->Length() : 0));
        if (voice.playback) {
            voice.playback->SetVolume(volume * voice.loudness);
        } else if (!paused_at_ && Now() >= voice.start) {
            voice.playback.emplace(voice.clip, volume * voice.loudness, voice.is_main && loop);
            if (!voice.clip->Words().empty()) spoken.push_back(voice.clip->Words());
        }
    }
    // Raised after the loop, because a listener may call Play or Stop here and so change
    // `voices_`.
    for (const std::string& words : spoken) Spoke().Raise(words);
}

}  // namespace engine
