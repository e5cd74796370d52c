// AudioSource: plays clips. Where it stands in a clip follows the engine's clock, not the sound card.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace engine {

using ClipPtr = std::shared_ptr<Clip>;

/// It falls silent when it stops being live, and starts nothing while it is not. A null clip plays nothing.
/// While its scene is held it falls silent and starts nothing, and goes on from there when the hold ends.
class AudioSource : public Component {
public:
    ClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool play_when_shown = false;

    /// Plays `clip` from its beginning, cutting off what it was playing.
    void Play() { PlayDelayed(0); }
    void Play(ClipPtr next);
    void PlayDelayed(float seconds);
    /// Plays on top of whatever else sounds; `clip` stays as it is.
    void PlayOneShot(ClipPtr shot, float loudness = 1);
    /// Stops the one-shots too.
    void Stop();
    void Pause();
    void Resume();

    /// Whether anything sounds or is about to; false while paused.
    bool Playing() const;
    /// Seconds into `clip`; 0 when it is not playing.
    float Position() const;

    /// Plays a clip, or its own, and waits for as long as that lasts: `co_await audio->PlayToEnd(question);`
    Task<> PlayToEnd(ClipPtr next);
    Task<> PlayToEnd() { return PlayToEnd(clip); }

    /// Raised with the words of every voice line as it starts.
    static Event<std::string>& Spoke();

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override { Stop(); }
    void OnHold(bool held) override;

private:
    struct Voice {
        ClipPtr clip;
        double start;
        float loudness;
        bool is_main;
        std::optional<Playback> playback;
    };

    /// Its own time, which stands still while it is paused.
    double Now() const;
    bool Over(const Voice& voice) const;
    void Begin(Voice voice);

    std::vector<Voice> voices_;
    std::optional<double> paused_at_;
};

/// 0 for none.
inline float LengthOf(const ClipPtr& clip) { return clip ? clip->Length() : 0; }

}  // namespace engine
