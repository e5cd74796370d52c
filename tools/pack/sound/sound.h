// Sound while it is being made: voices, effects and the sound track of a video. Everything here is thread-safe.
#pragma once

#include <string>
#include <vector>

namespace pack {

/// Mono samples between -1 and 1. Times are in seconds.
struct Sound {
    /// The rate of the app's mixer. Half of it would lose the speaker's s (三, 四), which lies between 8 and 14 kHz.
    static constexpr int kRate = 44100;
    /// The Loudness() of a spoken syllable, against which everything else is set.
    static constexpr float kVoiceLoudness = 0.16f;

    static size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
    static Sound Silence(double seconds) { return {std::vector<float>(Samples(seconds))}; }
    /// Reads a WAV, MP3, Ogg or FLAC file. Throws an Error that names it.
    static Sound Decode(const std::string& file);

    double Seconds() const { return static_cast<double>(samples.size()) / kRate; }
    float Peak() const;
    /// The root mean square of the loudest tenth of a second.
    float Loudness() const;

    /// Adds `other` from the time `at` on, growing to hold it.
    void Mix(const Sound& other, double at, float gain = 1);
    void Append(const Sound& other) { Mix(other, Seconds()); }
    /// Scales to this Loudness(), or as near to it as is possible without clipping.
    void Level(float loudness);
    void Fade(double in, double out);
    /// Cuts off the start and the end for as long as they stay below this share of the peak.
    void Trim(float share);

    std::vector<float> samples;
};

/// An MP3 file whose header holds its exact length and whose title is `words` (empty for an effect).
/// The same sound always gives the same bytes.
std::string EncodeMp3(const Sound& sound, const std::string& words);

}  // namespace pack
