// A recorded syllable, cut into its pitch periods so that it can be said again at another length and pitch
// (pitch-synchronous overlap-add).
#pragma once

#include <vector>

#include "pack/sound/sound.h"

namespace pack::voice {

/// Pitches in hertz, evenly spread over a syllable's voiced part.
using Contour = std::vector<double>;

struct Delivery {
    double seconds = 0;
    Contour contour;   ///< Empty: as recorded.
    double pitch = 1;  ///< A factor on top of that.
    double share = 1;  ///< How much of the voiced part is used, from its start.
};

class Take {
public:
    Take() = default;
    /// The speaker's pitch at the loudest point must lie between `lowest` and `highest`.
    Take(Sound recording, double lowest, double highest);

    /// The consonant of `head` and the first `seconds` of its voice, then the voiced part of `tail`.
    static Take Splice(const Take& head, double seconds, const Take& tail);

    double Seconds() const;
    Sound Say(const Delivery& delivery) const;

private:
    struct Period {
        std::vector<float> around;  ///< The recording on both sides of the pulse.
        double pulse;               ///< Its place in `around`.
        double length;              ///< In samples.
    };

    double VoicedLength() const;

    Sound consonant_;  ///< Up to the first pulse.
    std::vector<Period> periods_;
};

}  // namespace pack::voice
