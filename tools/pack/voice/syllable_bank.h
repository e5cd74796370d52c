// The recorded syllables of the gcin-voice package, and the nearest thing to each one that it lacks.
#pragma once

#include "pack/voice/memo.h"
#include "pack/voice/reading.h"
#include "pack/voice/take.h"

namespace pack::voice {

/// Thread-safe. Each file is decoded once, when it is first needed.
class SyllableBank {
public:
    struct Found {
        Take take;
        bool in_tone = false;  ///< Otherwise it has the right sounds but must be given its tone.
    };

    /// Throws an Error when there is no such syllable.
    const Found& Find(const Syllable& syllable) const;

private:
    Found Make(const Syllable& syllable) const;

    Memo<std::pair<std::string, int>, Found> found_;
};

}  // namespace pack::voice
