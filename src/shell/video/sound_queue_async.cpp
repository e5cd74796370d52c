/*
 * Plays clips one after another on a single source, after filling the gaps in the list.
 */
#include "shell/video/sound_queue_async.h"

#include "engine/scene/reflection.h"
#include "services/await_extensions.h"

namespace RootScene {

using namespace engine;

COMPONENT(SoundQueueAsync, Component) {
    FIELD(audioSource);
    OPTIONAL_FIELD(audioClips);
}

Task<> SoundQueueAsync::WaitPlay(std::vector<ClipPtr> insert) {
    // A null must not use up a slot: x, null, y fills two slots with x and y.
    std::erase(insert, nullptr);
    // Works on a copy, so the member's slots stay empty for the next call.
    std::vector<ClipPtr> queue = audioClips;
    auto next = insert.begin();
    for (ClipPtr& slot : queue) {
        if (!slot && next != insert.end()) slot = *next++;
    }
    queue.insert(queue.end(), next, insert.end());

    for (const ClipPtr& clip : queue) {
        audioSource->clip = clip;
        co_await AwaitExtensions::WaitPlay(audioSource);
    }
}

}  // namespace RootScene
