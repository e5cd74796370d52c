// The made voice: recorded syllables, timed, tuned and joined into phrases.
#pragma once

#include "pack/sound/sound.h"
#include "pack/voice/reading.h"
#include "pack/voice/syllable_bank.h"

namespace pack::voice {

/// Throws an Error on a syllable that Mandarin does not have. `starts` receives the time of each syllable.
Sound Say(const std::vector<Phrase>& phrases, const SyllableBank& bank, std::vector<float>* starts = nullptr);

}  // namespace pack::voice
