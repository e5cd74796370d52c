// Where a video's director sends what is heard.
#pragma once

#include <string>
#include <vector>

#include "pack/source.h"

namespace pack {

/// How a line falls in time, in seconds from its start.
struct Delivery {
    float seconds = 0;
    std::vector<float> bytes;      ///< For each byte of the text, when it is spoken.
    std::vector<float> syllables;  ///< When each syllable starts.
};

class Soundtrack {
public:
    virtual ~Soundtrack() = default;

    virtual Delivery Say(const Source& line, float time) = 0;
    virtual void Play(const Source& effect, float time, float volume) = 0;
};

}  // namespace pack
