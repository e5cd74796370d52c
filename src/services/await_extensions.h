// Work that a task can wait for. To start a task without waiting, and have its failure reported, use Component::Run.
#pragma once

#include <sys/types.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"

namespace AwaitExtensions {

/// Takes a fraction from 0 to 1, once a frame.
using Progress = std::function<void(float)>;

/// Plays the source's clip and waits until it ends, is stopped or paused, or the source is gone; one frame for no clip.
engine::Task<> WaitPlay(engine::Ref<engine::AudioSource> audio, Progress progress = nullptr);

/// Reports a load's progress until it is done, and once more then.
engine::Task<> ToObservable(engine::SceneLoad operation, Progress progress);

/// The exit code of a child process; 128 plus the signal for one that was killed.
engine::Task<int> GetAwaiter(pid_t process);

}  // namespace AwaitExtensions
