/*
 * Builds sounds by calculating them sample by sample and mixing the results. Tone and Noise hand
 * Generate a function that carries its state from one sample to the next, so it must run once per
 * sample and in order. Generate applies the envelope and the fades; Tune, Together, Repeat and
 * Loop then place finished sounds on a common time line.
 */
#include "pack/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace pack::synth {
namespace {

using std::numbers::pi;

/// One call of `next(along)` for each sample, with both ends rounded off so that nothing clicks.
template <class F>
Sound Generate(double seconds, const Curve& envelope, F next) {
    Sound sound = Sound::Silence(seconds);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double along = static_cast<double>(i) / sound.samples.size();
        sound.samples[i] = static_cast<float>(next(along) * envelope(along));
    }
    sound.Fade(0.003, 0.008);
    return sound;
}

}  // namespace

Curve Steady(double value) {
    return [=](double) { return value; };
}

Curve Glide(double from, double to) {
    // Equal ratios in equal times: from 200 to 800 the halfway value is 400, not 500. Both ends
    // must be above zero.
    return [=](double along) { return from * std::pow(to / from, along); };
}

Curve Waver(Curve curve, double times, double depth) {
    return [=](double along) { return curve(along) * (1 + depth * std::sin(2 * pi * times * along)); };
}

// The exponential alone would stop at about 0.018; the second factor brings it to zero.
double Struck(double along) { return std::exp(-4 * along) * (1 - along); }
double Swell(double along) { return std::pow(std::sin(pi * along), 2); }
double Held(double along) { return std::min({along * 10, 1.0, (1 - along) * 5}); }

double Note(int semitones) { return 261.63 * std::exp2(semitones / 12.0); }

Sound Tone(double seconds, const Curve& pitch, const Timbre& timbre, const Curve& envelope) {
    double phase = 0;
    return Generate(seconds, envelope, [&](double along) {
        const double step = 2 * pi * pitch(along) / Sound::kRate;
        // Summing the steps keeps the wave continuous while the pitch changes. The phase is not
        // wrapped at 2 pi, since a partial with a ratio such as 2.76 would jump there.
        phase += step;
        double sum = 0;
        for (const auto& [ratio, strength, damping] : timbre) {
            // Partials at or above half the sample rate would fold back as false lower tones.
            if (step * ratio < pi) sum += strength * std::exp(-damping * along) * std::sin(phase * ratio);
        }
        return sum;
    });
}

Sound Noise(double seconds, const Curve& pitch, const Curve& envelope) {
    std::mt19937 random(1);
    double low = 0;
    double band = 0;
    double smooth = 0;
    return Generate(seconds, envelope, [&](double along) {
        // A state-variable filter, stable up to about 8 kHz; a last low-pass takes the edge off.
        const double rate = 2 * std::sin(pi * pitch(along) / Sound::kRate);
        const double white = 2.0 * random() / std::mt19937::max() - 1;
        low += rate * band;
        band += rate * (white - low - 0.7 * band);
        smooth += std::min(1.0, 1.5 * rate) * (band - smooth);
        // A narrow band lets less noise through, so this evens out the level between pitches. The
        // pitch must stay above zero, or this divides by zero.
        return smooth / std::sqrt(rate);
    });
}

Sound Tune(std::initializer_list<int> notes, double step, double ring, const Timbre& timbre) {
    Sound tune;
    for (int played = 0; int note : notes) tune.Mix(Tone(ring, Steady(Note(note)), timbre), step * played++);
    return tune;
}

Sound Together(std::initializer_list<Layer> layers) {
    Sound all;
    for (const Layer& layer : layers) all.Mix(layer.sound, layer.at, layer.gain);
    return all;
}

Sound Repeat(const Sound& sound, int times, double step) {
    Sound all;
    for (int i = 0; i < times; ++i) all.Mix(sound, step * i);
    return all;
}

Sound Loop(const Sound& sound, double seconds) {
    Sound loop = Sound::Silence(seconds);
    // In a loop of 1000 samples, sample 1005 is added to sample 5. The loop must hold at least one
    // sample.
    for (size_t i = 0; i < sound.samples.size(); ++i) loop.samples[i % loop.samples.size()] += sound.samples[i];
    return loop;
}

}  // namespace pack::synth
