#pragma once

#include <vector>

#include "engine/audio/audio_source.h"

/// Plays clips one after another, then calls back. Set `audioClips` and `cb`, then call Play.
class SoundQueue : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::ClipPtr> audioClips;  ///< absent ones are skipped
    engine::Callback<> cb;                    ///< runs once for each Play; not when the queue is hidden before its end

    /// From the entry nearest to `first`. Throws when the list is empty.
    void Play(int first = 0);
    void Next();
    /// A paused clip counts as finished: a queue that stays live moves on in the next frame.
    void Pause();

protected:
    void OnUpdate() override;
    void OnDisabled() override { canplay_ = false; }

private:
    void PlayFrom(int first);

    int index_ = 0;
    bool canplay_ = false;
};
