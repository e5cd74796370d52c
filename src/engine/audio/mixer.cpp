#include "engine/audio/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <span>

#include "engine/base/global.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kBufferFrames = 1024;
/// Gain follows its target at this pace, so that no change clicks. It also covers the device's lag behind the clock.
constexpr float kGainStep = 1 / (0.04f * Sound::kRate);

/// Leaves ordinary levels alone and bends the peaks of a loud mix towards full scale.
float SoftLimit(float sample) {
    constexpr float kKnee = 0.8f;
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0 ? sample : std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

}  // namespace

/// A playback as the sound thread sees it. The main thread touches only the atomics.
struct Mixer::Channel {
    std::atomic<float> volume = 0;
    std::atomic<bool> paused = false;
    std::atomic<bool> released = false;

    std::unique_ptr<Sound> sound;
    std::vector<float> decoded;
    /// The next sample of `decoded` to play.
    size_t next = 0;
    /// From a pause until the voice goes on: what the pause's fade plays stays in `decoded`, and the voice goes on
    /// from where the fade began, since the engine's clock stood still all the while.
    bool holding = false;
    float gain = 0;

    bool Finished() const { return released && gain == 0; }

    void AddTo(std::span<float> mix) {
        const bool pause = paused, release = released;
        holding |= pause && !release;
        if ((pause || release) && gain == 0) return;
        DecodeUpTo(next + mix.size());
        const float volume_now = volume;
        for (size_t i = 0; i < mix.size(); i += Sound::kChannels, next += Sound::kChannels) {
            // Resumed within the fade, it fades out all the same before it goes back.
            if (holding && !pause && gain == 0) holding = false, next = 0;
            const float target = pause || release || holding ? 0 : volume_now;
            gain = std::clamp(target, gain - kGainStep, gain + kGainStep);
            for (size_t j = 0; j < Sound::kChannels && next + j < decoded.size(); ++j) {
                mix[i + j] += decoded[next + j] * gain;
            }
        }
        if (holding) return;
        decoded.erase(decoded.begin(), decoded.begin() + std::min(decoded.size(), next));
        next = 0;
    }

    void DecodeUpTo(size_t count) try {
        while (sound && decoded.size() < count && sound->Produce(decoded)) continue;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        sound.reset();
    }
};

namespace {

class Device {
public:
    Device() {
        SDL_AudioSpec format{.freq = Sound::kRate,
                             .format = AUDIO_F32SYS,
                             .channels = Sound::kChannels,
                             .samples = kBufferFrames,
                             .callback = Fill,
                             .userdata = this};
        started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started_) id_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
        if (id_) {
            SDL_PauseAudioDevice(id_, 0);
        } else {
            Log::Warning("No sound device, so going on in silence ({})", SDL_GetError());
        }
    }

    ~Device() {
        if (id_) SDL_CloseAudioDevice(id_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Add(std::shared_ptr<Mixer::Channel> channel) {
        if (!id_) return;
        const std::lock_guard lock(mutex_);
        arrivals_.push_back(std::move(channel));
    }

private:
    static void Fill(void* self, Uint8* bytes, int size) {
        static_cast<Device*>(self)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    }

    void Mix(std::span<float> mix) {
        {
            const std::lock_guard lock(mutex_);
            channels_.insert(channels_.end(), arrivals_.begin(), arrivals_.end());
            arrivals_.clear();
        }
        std::ranges::fill(mix, 0.f);
        if (channels_.empty()) return;
        for (const auto& channel : channels_) channel->AddTo(mix);
        std::erase_if(channels_, [](const auto& channel) { return channel->Finished(); });
        std::ranges::transform(mix, mix.begin(), SoftLimit);
    }

    bool started_ = false;
    SDL_AudioDeviceID id_ = 0;
    std::mutex mutex_;  ///< Guards only the arrivals, so that the main thread never waits for decoding.
    std::vector<std::shared_ptr<Mixer::Channel>> arrivals_;
    std::vector<std::shared_ptr<Mixer::Channel>> channels_;
};

Global<std::unique_ptr<Device>> device;

}  // namespace

void Mixer::Open() {
    if (!*device) *device = std::make_unique<Device>();
}

void Mixer::Close() { device->reset(); }

Playback::Playback(std::shared_ptr<Clip> clip, float volume, bool loop, float from_seconds)
    : Playback(clip->Open(loop, from_seconds), volume) {}

Playback::Playback(std::unique_ptr<Sound> sound, float volume) : channel_(std::make_shared<Mixer::Channel>()) {
    SetVolume(volume);
    channel_->gain = channel_->volume;
    channel_->sound = std::move(sound);
    if (*device) (*device)->Add(channel_);
}

Playback::~Playback() { Release(); }

Playback& Playback::operator=(Playback&& other) noexcept {
    Release();
    channel_ = std::move(other.channel_);
    return *this;
}

void Playback::SetVolume(float volume) { channel_->volume = std::clamp(volume, 0.f, 1.f); }
void Playback::Pause() { channel_->paused = true; }
void Playback::Resume() { channel_->paused = false; }

void Playback::Release() {
    if (channel_) channel_->released = true;
}

}  // namespace engine
