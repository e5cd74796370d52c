#include "services/voice/sound_queue.h"

#include <algorithm>

#include "engine/scene/reflection.h"

using namespace engine;

COMPONENT(SoundQueue, Component) {
    FIELD(audioSource);
    OPTIONAL_FIELD(audioClips);
    METHOD(Play);
    METHOD(Next);
    METHOD(Pause);
}

void SoundQueue::Play(int first) {
    if (audioClips.empty()) throw Error("{}: the sound queue holds no clips", Self()->Path());
    canplay_ = true;
    PlayFrom(std::clamp(first, 0, static_cast<int>(audioClips.size()) - 1));
}

void SoundQueue::Next() { PlayFrom(index_ + 1); }

void SoundQueue::Pause() { audioSource->Pause(); }

void SoundQueue::OnUpdate() {
    if (canplay_ && audioSource && !audioSource->Playing()) Next();
}

void SoundQueue::PlayFrom(int first) {
    audioSource->Stop();
    for (index_ = first; index_ < std::ssize(audioClips); ++index_) {
        if (audioClips[index_]) return audioSource->Play(audioClips[index_]);
    }
    if (std::exchange(canplay_, false)) cb();
}
