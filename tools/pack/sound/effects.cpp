/*
 * Makes the sound effects out of tones and noise, with no recordings. Short builders such as Knock
 * and Chord give single sounds, and longer ones layer them with Together, whose entries are a
 * sound, its start in seconds and its gain. kEffects ties names to builders, and MakeEffect runs
 * the one asked for and then levels the result. The gains inside a builder therefore set only the
 * balance of its layers, not how loud the effect ends up.
 */
#include "pack/sound/effects.h"

#include <fmt/format.h>

#include <random>

#include "pack/sound/synth.h"

namespace pack {
namespace {

using namespace synth;

Sound Knock(double pitch) {
    return Together({{Tone(0.12, Glide(pitch, pitch * 0.7), kMarimba)}, {Noise(0.04, Steady(pitch * 4)), 0, 0.4}});
}

Sound Bubble(double pitch) { return Tone(0.11, Glide(pitch, pitch * 2.4), kPure); }

Sound Chord(double seconds, std::initializer_list<int> notes, const Timbre& timbre) {
    Sound chord;
    // The notes are summed without dividing by their number, so a chord may exceed 1 here.
    // MakeEffect scales the finished sound.
    for (int note : notes) chord.Mix(Tone(seconds, Waver(Steady(Note(note)), seconds * 5, 0.003), timbre, Held), 0);
    return chord;
}

Sound Fanfare() {
    // The parts are timed to follow each other: three notes 0.14 s apart fill 0.42 s, where the
    // first chord enters, and the long chord and the music box start together at 0.84 s.
    return Together({{Tune({7, 12, 16}, 0.14, 0.3, kBrass), 0, 2},
                     {Chord(0.22, {16, 19}, kBrass), 0.42, 0.7},
                     {Chord(0.13, {12, 16}, kBrass), 0.7, 0.7},
                     {Chord(0.8, {0, 12, 16, 19}, kBrass), 0.84, 0.5},
                     {Tune({24, 28, 31, 36}, 0.09, 0.7, kMusicBox), 0.84, 0.6}});
}

Sound Applause() {
    constexpr int kClaps = 70;
    // A fixed seed and a generator of its own make the applause the same on every call and leave
    // no state to share between threads. The standard fixes the numbers of mt19937, and taking
    // remainders avoids the distributions, which differ between libraries.
    std::mt19937 random(1);
    Sound crowd;
    for (int i = 0; i < kClaps; ++i) {
        // Claps start every 22 ms, each up to 39 ms late, so they overlap unevenly. The last one
        // starts at 1.518 s or a little after.
        const double at = i * 0.022 + random() % 40 / 1000.0;
        crowd.Mix(Noise(0.06, Steady(900 + random() % 1300)), at);
    }
    // Must follow the loop, because Fade scales the samples that are there and its end is measured
    // from the last one.
    crowd.Fade(0.1, 0.7);
    return crowd;
}

Sound Cheer() {
    return Together({{Applause()},
                     {Tone(0.35, Glide(1100, 1900), kPure, Swell), 0.15, 0.15},
                     {Tune({12, 16, 19, 24, 28}, 0.08, 0.7, kMusicBox), 0, 0.4}});
}

Sound Engine() {
    const Sound stroke = Together({{Tone(0.09, Glide(130, 90), kBrass)}, {Noise(0.07, Steady(350)), 0, 0.8}});
    // 25 strokes of 0.06 s fill exactly the 1.5 s of the loop. Change one of these numbers without
    // the others and the beat stumbles at the seam.
    return Loop(Repeat(stroke, 25, 0.06), 1.5);
}

Sound Train() {
    const Sound chuff = Together({{Noise(0.2, Steady(900))}, {Noise(0.14, Steady(1400)), 0.16, 0.6}});
    return Together({{Chord(0.22, {9, 12, 16}, kMusicBox), 0, 0.25},
                     {Chord(0.55, {9, 12, 16}, kMusicBox), 0.28, 0.25},
                     {Repeat(chuff, 4, 0.32), 0.7, 1.5}});
}

/// Eight bars of a pentatonic tune on a music box, over broken chords.
Sound Music() {
    constexpr double kBeat = 0.6;
    constexpr int kRest = -1;
    // Notes count semitones. `third` is the distance from `root`, 4 for major and 3 for minor,
    // while `melody` holds notes in their own right, one for each beat.
    struct Bar {
        int root;
        int third;
        int melody[4];
    };
    constexpr Bar kBars[] = {{0, 4, {16, 19, 19, kRest}}, {-3, 3, {21, 19, 16, kRest}},
                             {-7, 4, {12, 14, 12, 9}},    {-5, 4, {14, kRest, 7, kRest}},
                             {0, 4, {16, 19, 24, kRest}}, {-3, 3, {21, 19, 16, 12}},
                             {-5, 4, {14, 16, 14, 7}},    {0, 4, {12, kRest, kRest, kRest}}};
    Sound music;
    double at = 0;
    for (const auto& [root, third, melody] : kBars) {
        // In the second bar the root -3 gives the fifth 4 and, with a third of 3, the note 0.
        const int fifth = root + 7;
        music.Mix(Tune({root - 12, fifth - 12}, 2 * kBeat, 2, kMusicBox), at, 0.5);
        // Half a beat late, so that the broken chord falls between the notes of the melody.
        music.Mix(Tune({root, fifth, root + third, fifth}, kBeat, 0.9, kMarimba), at + kBeat / 2, 0.35);
        for (int note : melody) {
            if (note != kRest) music.Mix(Tone(1.8, Steady(Note(note)), kMusicBox), at, 0.7);
            // A rest moves on as well; otherwise the melody would run ahead of the chords, which
            // take `at` from the start of each bar.
            at += kBeat;
        }
    }
    // Eight bars of four beats bring `at` to 19.2 s. The last bass note starts at 18 s and lasts 2
    // s, so the music is longer than the loop it is given to.
    return Loop(music, at);
}

struct Effect {
    std::string_view name;
    float loudness;  ///< The voice's is 1. Pure high notes and what is heard often stay well below it.
    // A plain function pointer, which lambdas without captures convert to. The table can thus be
    // constexpr, and nothing is synthesised until it is asked for.
    Sound (*make)();
};

constexpr Effect kEffects[] = {
    {"beep", 0.6, [] { return Tone(0.18, Steady(Note(19)), kMusicBox, Held); }},
    {"bell", 0.7, [] { return Tone(1.3, Steady(Note(21)), kBell); }},
    {"boing", 0.8, [] { return Tone(0.55, Waver(Glide(170, 420), 8, 0.18), kMusicBox); }},
    {"bubble", 0.6, [] { return Together({{Bubble(380)}, {Bubble(520), 0.09, 0.7}, {Bubble(680), 0.17, 0.5}}); }},
    {"cheer", 0.8, Cheer},
    {"chime", 0.8, [] { return Tune({12, 19, 24}, 0.07, 0.36, kMusicBox); }},
    {"clap", 0.7, Applause},
    {"click", 0.35, [] { return Tone(0.06, Glide(900, 700), kMarimba); }},
    {"coin", 0.6, [] { return Together({{Tune({23}, 0, 0.12, kBell)}, {Tune({28}, 0, 0.5, kBell), 0.08}}); }},
    {"countdown", 0.6, [] { return Tone(0.22, Steady(Note(14)), kMusicBox, Held); }},
    {"door", 0.7, [] { return Together({{Tone(0.4, Glide(130, 210), kNasal, Swell), 0, 0.1}, {Knock(170), 0.4}}); }},
    {"drop", 0.7, [] { return Together({{Tone(0.3, Glide(950, 350), kPure, Held), 0, 0.3}, {Knock(200), 0.28}}); }},
    {"drum", 0.9,
     [] { return Together({{Tone(0.35, Glide(190, 80), kMusicBox)}, {Noise(0.1, Steady(900)), 0, 0.5}}); }},
    {"engine", 0.6, Engine},
    {"fanfare", 0.9, Fanfare},
    {"flip", 0.4, [] { return Together({{Noise(0.13, Glide(900, 3000), Swell)}, {Knock(600), 0.11, 0.6}}); }},
    {"horn", 0.7, [] { return Repeat(Chord(0.18, {5, 9}, kBrass), 2, 0.24); }},
    {"magic", 0.7, [] { return Tune({12, 14, 16, 19, 21, 24, 26, 28, 31, 33}, 0.055, 0.6, kMusicBox); }},
    {"munch", 0.5, [] { return Repeat(Together({{Noise(0.12, Glide(2200, 700))}, {Knock(180), 0, 0.4}}), 3, 0.2); }},
    {"music", 0.3, Music},
    {"pop", 0.6, [] { return Bubble(420); }},
    {"quack", 0.7, [] { return Repeat(Tone(0.17, Waver(Glide(330, 240), 9, 0.03), kNasal, Held), 2, 0.24); }},
    {"right", 0.8, [] { return Tune({12, 16, 19, 24}, 0.08, 0.55, kMusicBox); }},
    {"rocket", 0.8,
     [] {
         return Together({{Noise(1.8, Glide(160, 1100), Held)}, {Tone(1.8, Glide(160, 900), kPure, Swell), 0, 0.2}});
     }},
    {"splash", 0.6,
     [] { return Together({{Bubble(240)}, {Noise(0.7, Glide(2800, 900)), 0.03}, {Bubble(560), 0.25, 0.25}}); }},
    {"star", 0.6, [] { return Tune({24, 28, 31}, 0.06, 0.55, kBell); }},
    {"step", 0.4, [] { return Knock(240); }},
    {"tick", 0.25, [] { return Tone(0.04, Steady(1400), kMarimba); }},
    {"train", 0.7, Train},
    {"whistle", 0.5, [] { return Tone(0.8, Waver(Steady(2300), 24, 0.04), kPure, Held); }},
    {"whoosh", 0.5, [] { return Noise(0.45, Glide(400, 2400), Swell); }},
    {"wrong", 0.8, [] { return Tune({4, 0}, 0.18, 0.45, kMarimba); }},
};

}  // namespace

Sound MakeEffect(const Source& name) {
    // The first row with the name wins, so names must be unique. The order of the rows matters
    // only for the lists that EffectNames gives.
    for (const Effect& effect : kEffects) {
        if (effect.name != name.Text()) continue;
        Sound sound = effect.make();
        // For `click` this asks for 0.35 * 0.16 = 0.056. Level may stay below what is asked if the
        // peaks are too high.
        sound.Level(effect.loudness * Sound::kVoiceLoudness);
        return sound;
    }
    name.Fail("there is no sound \"{}\"; choose from {}", name.Text(), fmt::join(EffectNames(), ", "));
}

std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (const Effect& effect : kEffects) names.emplace_back(effect.name);
    return names;
}

}  // namespace pack
