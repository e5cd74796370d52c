/*
 * Cuts a recorded syllable into a consonant and a chain of pitch periods, and lays the periods out
 * again at another length and pitch. The constructor finds one pulse in each period of the voiced
 * part and stores the wave around it. Splice joins the periods of two takes, and Say adds windowed
 * periods into the output at new distances. Pulses and period lengths are fractions of samples
 * throughout, because rounding them would disturb the pitch.
 */
#include "pack/voice/take.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace pack::voice {
namespace {

using Samples = std::vector<float>;

// The bounds for the walk in FindPulses, 520 and 140 Hz. They are wider than a tone's own range,
// which is applied only at the loudest point.
constexpr double kShortestPeriod = Sound::kRate / 520.0;
constexpr double kLongestPeriod = Sound::kRate / 140.0;
/// Pitch is sought in the low frequencies only, where every fourth sample tells enough.
constexpr long kStride = 4;
// On both sides this makes a sixtieth of a second, more than two periods at 140 Hz, so a measured
// strength does not ripple with the single pulses.
constexpr long kSteadyReach = Sound::kRate / 120;

// Beyond either end there is silence, so windows may hang over the edges of a recording.
float At(const Samples& samples, long index) { return index >= 0 && index < std::ssize(samples) ? samples[index] : 0; }

/// Cubic interpolation. A period is only some hundred samples long, and rounding it would make the voice hoarse.
double Between(const Samples& samples, double place) {
    const long i = std::lround(std::floor(place));
    const double t = place - i;
    const double a = At(samples, i - 1), b = At(samples, i), c = At(samples, i + 1), d = At(samples, i + 2);
    // Gives b at t = 0 and c at t = 1, with slopes (c - a) / 2 and (d - b) / 2, so neighbouring
    // stretches meet without a kink.
    return b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2;
}

// Each pass ends by reversing the samples, so after two they are in order again. The result must
// not lag behind its input: the constructor subtracts it sample by sample, and FindPulses uses
// places from it in the recording.
Samples LowPass(Samples samples, double hertz) {
    const float rate = 1 - std::exp(-2 * std::numbers::pi * hertz / Sound::kRate);
    for (int pass = 0; pass < 2; ++pass) {
        float held = 0;
        for (float& sample : samples) sample = held += rate * (sample - held);
        std::ranges::reverse(samples);  // The second pass undoes the delay of the first.
    }
    return samples;
}

// The root mean square around `centre`. With a reach of 100 it sums 50 samples, and the factor
// kStride makes them stand for all 200. This holds only for low-passed sound, which is what the
// callers give it.
double Strength(const Samples& samples, long centre, long reach) {
    double energy = 0;
    for (long i = centre - reach; i < centre + reach; i += kStride) energy += At(samples, i) * At(samples, i);
    return std::sqrt(energy * kStride / (2 * reach));
}

/// How far from `centre`, in `direction`, the wave best repeats itself.
double PeriodAt(const Samples& samples, long centre, int direction, double shortest, double longest) {
    // The window spans 1.4 times the longest period, so it holds a whole period even at the lowest
    // pitch.
    const long reach = std::lround(longest * 0.7);
    const auto likeness = [&](long lag) {
        const long other = centre + direction * lag;
        double sum = 0;
        for (long i = -reach; i < reach; i += kStride) sum += At(samples, centre + i) * At(samples, other + i);
        // Only the strength of the other window is divided out, since that of the window at
        // `centre` is the same for each lag. The small term avoids a division by zero in silence.
        return sum / (Strength(samples, other, reach) + 1e-9);
    };
    long best = 0;
    double most = -HUGE_VAL;
    for (long lag = std::lround(shortest); lag <= longest; ++lag) {
        // Twice the period fits as well as the period, so the longer lag has to be clearly better.
        const double score = likeness(lag) * (1 - 0.15 * lag / longest);
        // With a longest lag of 200, a lag of 100 keeps 92.5% of its score and a lag of 200 keeps
        // 85%. Of equal scores the shorter lag stays.
        if (score > most) most = score, best = lag;
    }
    // The top of a parabola through three neighbouring scores gives the fraction of a sample.
    // Scores of 0.8, 1.0 and 0.9 bend by -0.3 and move the lag by 0.17 to the right. Without a
    // downward bend there is no top, and the whole lag stands.
    const double left = likeness(best - 1), right = likeness(best + 1), bend = left + right - 2 * likeness(best);
    return best + (bend < 0 ? std::clamp((left - right) / (2 * bend), -0.5, 0.5) : 0);
}

/// One place in each period, found by walking both ways from the loudest.
std::vector<double> FindPulses(const Samples& samples, double lowest, double highest) {
    const Samples voice = LowPass(samples, 900);
    const long size = std::ssize(samples);
    long anchor = size / 2;
    double loudest = 0;
    // The first quarter is left out because a consonant may be loud there. If nothing has any
    // strength, the middle stays the anchor.
    for (long i = size / 4; i < size * 4 / 5; i += 64) {
        if (const double strength = Strength(voice, i, kSteadyReach); strength > loudest)
            loudest = strength, anchor = i;
    }
    const double first = PeriodAt(voice, anchor, 1, Sound::kRate / highest, Sound::kRate / lowest);
    // Moves the anchor to the highest peak within one period, so that the windows in Say are
    // centred on the strong part of the wave.
    const auto from = samples.begin() + anchor;
    anchor += std::ranges::max_element(from, from + std::min<long>(first, size - anchor), {},
                                       [](float sample) { return std::abs(sample); }) -
              from;

    std::vector<double> pulses = {static_cast<double>(anchor)};
    for (int direction : {-1, 1}) {
        double period = first;
        for (double at = anchor;;) {
            // The next period is sought within 12% of the last, so 100 samples are followed by 88
            // to 112. This lets the pitch glide but not jump to an octave.
            period = PeriodAt(voice, std::lround(at), direction, std::max(period * 0.88, kShortestPeriod),
                              std::min(period * 1.12, kLongestPeriod));
            at += direction * period;
            // Only the walk towards the start stops at weak sound, where the consonant begins. The
            // other walk goes on to the end and keeps the fading vowel.
            const bool consonant = direction < 0 && Strength(voice, std::lround(at), kSteadyReach / 2) < loudest * 0.12;
            if (at < 0 || at >= size || consonant) break;
            pulses.push_back(at);
        }
    }
    std::ranges::sort(pulses);
    return pulses;
}

double PitchAt(const Contour& contour, double along) {
    // A contour needs at least two points. With {300, 200, 250} and `along` = 0.75 the place is
    // 1.5, which gives 225 Hz.
    const double place = along * (contour.size() - 1);
    const size_t before = std::min<size_t>(place, contour.size() - 2);
    return std::lerp(contour[before], contour[before + 1], place - before);
}

/// Shortens a hiss by cross-fading over its middle, so that its start and its passage into the vowel stay.
Sound Shorten(const Sound& sound, double factor) {
    Sound shorter{Samples(std::lround(sound.samples.size() * factor))};
    const size_t cut = sound.samples.size() - shorter.samples.size();
    for (size_t i = 0; i < shorter.samples.size(); ++i) {
        // Of 1000 samples at a factor of 0.6, the first 200 are copied, the next 200 cross over,
        // and the last 200 come from 400 samples later. The squares of the two weights add up to
        // 1, which keeps the loudness of a hiss even.
        const double late = std::clamp(3.0 * i / shorter.samples.size() - 1, 0.0, 1.0);
        shorter.samples[i] = sound.samples[i] * std::sqrt(1 - late) + sound.samples[i + cut] * std::sqrt(late);
    }
    return shorter;
}

}  // namespace

Take::Take(Sound recording, double lowest, double highest) {
    const Samples rumble = LowPass(recording.samples, 90);  // Breath on the microphone, after p, t and f.
    std::ranges::transform(recording.samples, rumble, recording.samples.begin(), std::minus());
    recording.Trim(0.008f);
    recording.Level(Sound::kVoiceLoudness);
    const Samples& samples = recording.samples;
    const std::vector<double> pulses = FindPulses(samples, lowest, highest);
    consonant_.samples.assign(samples.begin(), samples.begin() + std::lround(pulses.front()));
    for (size_t i = 0; i + 1 < pulses.size(); ++i) {
        Period period{.length = pulses[i + 1] - pulses[i]};
        // The piece reaches one period to each side of the pulse, as far as a window in Say can,
        // and about two samples more for the neighbours that Between reads.
        const long start = std::lround(pulses[i] - period.length) - 2;
        for (long at = start; at < pulses[i + 1] + 2; ++at) period.around.push_back(At(samples, at));
        period.pulse = pulses[i] - start;
        periods_.push_back(std::move(period));
    }
}

Take Take::Splice(const Take& head, double seconds, const Take& tail) {
    Take take;
    take.consonant_ = head.consonant_;
    for (const Period& period : head.periods_) {
        // Whole periods are copied until the length is reached, so it may be passed by part of
        // one. With `seconds` = 0 none is copied.
        if (take.VoicedLength() >= seconds * Sound::kRate) break;
        take.periods_.push_back(period);
    }
    take.periods_.insert(take.periods_.end(), tail.periods_.begin(), tail.periods_.end());
    return take;
}

double Take::VoicedLength() const {
    double length = 0;
    for (const Period& period : periods_) length += period.length;
    return length;
}

double Take::Seconds() const { return consonant_.Seconds() + VoicedLength() / Sound::kRate; }

// Length and pitch are set apart from each other: `along` picks the recorded period, and `step`
// sets the distance to the next pulse. The take must hold at least one period.
Sound Take::Say(const Delivery& delivery) const {
    const double room = delivery.seconds * 0.38;  // The rest is needed to carry the tone.
    // A consonant of 0.2 s in a delivery of 0.3 s has room for 0.114 s and is shortened by the
    // factor 0.57.
    Sound sound = consonant_.Seconds() > room ? Shorten(consonant_, room / consonant_.Seconds()) : consonant_;
    const double start = sound.samples.size();
    const double length = delivery.seconds * Sound::kRate - start;
    const double used = VoicedLength() * delivery.share;
    // The first window reaches back up to one period into the consonant. The fade comes before the
    // resize, while the consonant still ends the sound.
    sound.Fade(0, periods_.front().length / Sound::kRate);
    sound.samples.resize(Sound::Samples(delivery.seconds));

    auto period = periods_.begin();
    double passed = 0;
    for (double at = 0; at < length;) {
        // The periods are only walked forwards. A long delivery stays on one for several pulses,
        // and a short one passes over some.
        const double along = at / length;
        while (period + 1 != periods_.end() && passed + period->length / 2 < along * used) passed += period++->length;
        const double wanted =
            delivery.contour.empty() ? period->length : Sound::kRate / PitchAt(delivery.contour, along);
        const double step = wanted / delivery.pitch;
        // At a higher pitch the window narrows with the step. At a lower one it stays within the
        // recorded piece.
        const double reach = std::min(step, period->length);
        const double pulse = start + at;
        for (long i = std::max(0.0, std::ceil(pulse - reach)); i < pulse + reach && i < std::ssize(sound.samples);
             ++i) {
            // Where the reach equals the step, the falling half of one window and the rising half
            // of the next add up to 1.
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * (i - pulse) / reach);
            sound.samples[i] += window * Between(period->around, period->pulse + i - pulse);
        }
        at += step;
    }
    return sound;
}

}  // namespace pack::voice
