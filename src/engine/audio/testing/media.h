// For tests: media made on the spot, and a sound device that records.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/audio/mixer.h"
#include "engine/base/error.h"
#include "engine/base/files.h"

namespace engine {

/// The file that `ffmpeg <arguments> <name>` writes.
inline std::string MakeMedia(const std::string& arguments, const std::string& name) {
    const TempFolder folder;
    const std::string command = fmt::format("ffmpeg -nostdin -v error {} {}", arguments, folder / name);
    if (std::system(command.c_str()) != 0) throw Error("failed: {}", command);
    return ReadFile(folder / name);
}

/// Whether `done` comes true within ten seconds.
template <class F>
bool Eventually(F&& done) {
    for (int tries = 0; tries < 2000 && !done(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// While it lives, the mixer plays into a file.
class SoundRecorder {
public:
    SoundRecorder() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder_ / "out.raw").c_str(), 1);
        Mixer::Open();
    }
    ~SoundRecorder() {
        Mixer::Close();
        unsetenv("SDL_AUDIODRIVER");
    }

    /// Waits for the next `seconds` of output, having let what was already under way go by.
    std::vector<float> Listen(float seconds) const {
        constexpr size_t kBytesPerSecond = Sound::kRate * Sound::kChannels * sizeof(float);
        const size_t start = ReadFile(folder_ / "out.raw").size() + kBytesPerSecond / 5;
        std::vector<float> samples(static_cast<size_t>(seconds * Sound::kRate) * Sound::kChannels);
        const size_t size = samples.size() * sizeof(float);
        std::string bytes;
        if (!Eventually([&] { return (bytes = ReadFile(folder_ / "out.raw")).size() >= start + size; })) {
            throw Error("the mixer has stopped");
        }
        std::memcpy(samples.data(), &bytes[start], size);
        return samples;
    }

    /// Everything it has played so far.
    std::vector<float> Heard() const {
        const std::string bytes = ReadFile(folder_ / "out.raw");
        std::vector<float> samples(bytes.size() / sizeof(float));
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

private:
    TempFolder folder_;
};

}  // namespace engine
