// Sound output. It is output only: the engine's clock decides where a sound stands and when it ends, so the app
// behaves the same with a sound card, without one and under simulation. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/clip.h"
#include "engine/audio/sound.h"

namespace engine {

namespace Mixer {

/// Opens the default sound device. With none, says so; playbacks then work as ever but are silent and cost nothing.
void Open();
/// ResetGlobals closes it too.
void Close();

struct Channel;

}  // namespace Mixer

/// A sound that is heard for as long as this object lives. It then fades within a few hundredths of a second.
class Playback {
public:
    Playback(std::shared_ptr<Clip> clip, float volume, bool loop, float from_seconds = 0);
    Playback(std::unique_ptr<Sound> sound, float volume);
    ~Playback();
    Playback(Playback&&) noexcept = default;
    Playback& operator=(Playback&& other) noexcept;

    /// From 0 to 1.
    void SetVolume(float volume);
    /// Fades out. Resume goes on from where the fade began, as the engine's clock does.
    void Pause();
    void Resume();

private:
    void Release();

    std::shared_ptr<Mixer::Channel> channel_;
};

}  // namespace engine
