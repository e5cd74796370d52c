/*
 * Measures, mixes and scales samples in place. Sums may pass 1 while layers are added, since
 * floats do not clip, and Level brings them back under its ceiling with the help of Peak and
 * Loudness.
 */
#include "pack/sound/sound.h"

#include <algorithm>
#include <cmath>

namespace pack {

float Sound::Peak() const {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

float Sound::Loudness() const {
    const size_t window = Samples(0.1);
    double energy = 0;
    double most = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        // What leaves the window is subtracted, so one pass is enough. A sound shorter than the
        // window is still divided by all of it and so counts as quieter.
        if (i >= window) energy -= samples[i - window] * samples[i - window];
        most = std::max(most, energy);
    }
    return static_cast<float>(std::sqrt(most / window));
}

void Sound::Mix(const Sound& other, double at, float gain) {
    const size_t start = Samples(std::max(at, 0.0));
    const size_t count = other.samples.size();
    samples.resize(std::max(samples.size(), start + count));
    for (size_t i = 0; i < count; ++i) samples[start + i] += other.samples[i] * gain;
}

void Sound::Level(float loudness) {
    constexpr float kCeiling = 0.8f;  // Leaves room for the encoder's overshoot.
    const float peak = Peak();
    if (peak == 0) return;
    // If the loudness asks for a gain of 4 but a peak of 0.5 allows only 1.6, the gain is 1.6.
    const float gain = std::min(loudness / Loudness(), kCeiling / peak);
    for (float& sample : samples) sample *= gain;
}

void Sound::Fade(double in, double out) {
    const auto ramp = [this](auto sample, double seconds) {
        const size_t count = std::min(Samples(seconds), samples.size());
        for (size_t i = 0; i < count; ++i) *sample++ *= static_cast<float>(i) / count;
    };
    ramp(samples.begin(), in);
    ramp(samples.rbegin(), out);
}

void Sound::Trim(float share) {
    const auto audible = [floor = Peak() * share](float sample) { return std::abs(sample) > floor; };
    // base() is just past the last audible sample. Silence has none, so everything goes.
    samples.erase(std::find_if(samples.rbegin(), samples.rend(), audible).base(), samples.end());
    samples.erase(samples.begin(), std::ranges::find_if(samples, audible));
}

}  // namespace pack
