// The few instruments from which the effects and the music are made. Pitches are in hertz, times in seconds.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "pack/sound/sound.h"

namespace pack::synth {

/// A value as the sound goes on, from 0 at its start to 1 at its end.
using Curve = std::function<double(double)>;

Curve Steady(double value);
/// By equal musical steps.
Curve Glide(double from, double to);
/// `curve`, wavering this many times by this share.
Curve Waver(Curve curve, double times, double depth);
/// Envelopes: dying away from the first instant; swelling and ebbing; held.
double Struck(double along);
double Swell(double along);
double Held(double along);

struct Partial {
    double ratio;
    double strength;
    double damping = 0;  ///< How much sooner than the whole it dies away.
};
using Timbre = std::vector<Partial>;

inline const Timbre kPure = {{1, 1}};
inline const Timbre kMarimba = {{1, 1}, {4, 0.25, 12}};
inline const Timbre kMusicBox = {{1, 1}, {2, 0.3, 3}, {3, 0.1, 6}};
inline const Timbre kBell = {{1, 1}, {2, 0.4, 1}, {2.76, 0.3, 3}, {5.4, 0.1, 8}};
inline const Timbre kBrass = {{1, 1}, {2, 0.6}, {3, 0.4}, {4, 0.2}, {5, 0.1}, {6, 0.05}};
inline const Timbre kNasal = {{1, 0.3}, {2, 0.4}, {3, 0.8}, {4, 1}, {5, 0.8}, {6, 0.4}, {7, 0.3}, {9, 0.2}};

/// The pitch so many semitones above middle C.
double Note(int semitones);

Sound Tone(double seconds, const Curve& pitch, const Timbre& timbre, const Curve& envelope = Struck);
/// Hiss in a band around `pitch`; always the same hiss.
Sound Noise(double seconds, const Curve& pitch, const Curve& envelope = Struck);
/// Notes struck one `step` after another, each ringing for `ring`.
Sound Tune(std::initializer_list<int> notes, double step, double ring, const Timbre& timbre);

struct Layer {
    Sound sound;
    double at = 0;
    float gain = 1;
};
Sound Together(std::initializer_list<Layer> layers);
Sound Repeat(const Sound& sound, int times, double step);
/// Makes a seamless loop of this length: what rings on past its end is heard at its start.
Sound Loop(const Sound& sound, double seconds);

}  // namespace pack::synth
