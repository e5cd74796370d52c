#pragma once

#include <vector>

#include "engine/audio/audio_source.h"

namespace RootScene {

/// A spoken sentence with slots: [a, none, b, none] with x, y, z inserted plays a, x, b, y, z.
class SoundQueueAsync : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::ClipPtr> audioClips;

    engine::Task<> WaitPlay(std::vector<engine::ClipPtr> insert = {});
};

}  // namespace RootScene
