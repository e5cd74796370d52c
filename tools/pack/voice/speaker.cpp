#include "pack/voice/speaker.h"

#include <algorithm>
#include <cmath>

namespace pack::voice {
namespace {

constexpr double kSyllableSeconds = 0.28;
constexpr double kNeutralSeconds = 0.18;
constexpr double kFinalLengthening = 1.22;
constexpr double kCrossFade = 0.018;
/// After each Phrase::Ending.
constexpr double kPauses[] = {0.16, 0.26, 0.42, 0.42, 0.42};

/// The speaker's own four tones, for syllables that she did not record in them.
const Contour kTones[] = {{385, 388, 388}, {300, 300, 330, 385}, {250, 205, 190, 200}, {390, 350, 280, 215}};
/// A neutral tone takes its pitch from the tone before it.
const Contour kNeutralAfter[] = {{310, 250}, {335, 270}, {265, 305}, {230, 195}, {240, 205}};
/// A low or light syllable as loud as a high one would sound shouted.
constexpr float kToneLoudness[] = {1, 1, 0.8f, 1, 0.65f};

/// The pitch sinks a little through a statement; a question stays up and an exclamation starts higher.
double Intonation(Phrase::Ending ending, double along) {
    if (ending == Phrase::Question) return std::lerp(0.97, 1.02, along * along);
    if (ending == Phrase::Exclamation) return std::lerp(1.03, 0.96, along);
    return std::lerp(1.0, ending == Phrase::Stop ? 0.9 : 0.94, along);
}

/// b, d, g, p, t, k and the affricates begin with the mouth closed for a moment.
bool StartsClosed(const Syllable& syllable) {
    return std::string_view("bdgptkjqzc").find(syllable.pinyin[0]) != std::string_view::npos;
}

Sound SaySyllable(const Phrase& phrase, size_t index, const SyllableBank& bank) {
    const Syllable& syllable = phrase.syllables[index];
    const size_t count = phrase.syllables.size();
    const bool last = index + 1 == count;
    const auto& [take, in_tone] = bank.Find(syllable);

    // Halfway between an even beat and the recording's own length, which knows that shuāng takes longer than bā.
    Delivery delivery{.seconds = std::sqrt(kSyllableSeconds * std::clamp(take.Seconds(), 0.22, 0.33) * 0.92),
                      .pitch = Intonation(phrase.ending, static_cast<double>(index + 1) / (count + 1))};
    if (syllable.tone == kNeutralTone) {
        delivery.seconds = kNeutralSeconds;
        delivery.contour = kNeutralAfter[index > 0 ? phrase.syllables[index - 1].tone - 1 : 0];
    } else if (!in_tone) {
        delivery.contour = kTones[syllable.tone - 1];
    } else if (syllable.tone == 3 && !last) {
        delivery.share = 0.8;  // Within a phrase the third tone stays low and does not rise again.
    }
    if (last) delivery.seconds *= kFinalLengthening;

    Sound sound = take.Say(delivery);
    sound.Fade(0.004, last ? 0.05 : kCrossFade);
    sound.Level(Sound::kVoiceLoudness * kToneLoudness[syllable.tone - 1]);
    return sound;
}

}  // namespace

Sound Say(const std::vector<Phrase>& phrases, const SyllableBank& bank, std::vector<float>* starts) {
    constexpr double kClosure = 0.012;
    constexpr double kMargin = 0.04;
    Sound line;
    double at = kMargin;
    for (const Phrase& phrase : phrases) {
        for (size_t i = 0; i < phrase.syllables.size(); ++i) {
            if (i > 0) at = line.Seconds() + (StartsClosed(phrase.syllables[i]) ? kClosure : -kCrossFade);
            line.Mix(SaySyllable(phrase, i, bank), at);
            if (starts) starts->push_back(static_cast<float>(at));
        }
        at = line.Seconds() + kPauses[phrase.ending];
    }
    line.Append(Sound::Silence(kMargin));
    return line;
}

}  // namespace pack::voice
