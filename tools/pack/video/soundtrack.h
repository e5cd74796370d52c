// Where a video's director sends what is heard.
#pragma once

#include "pack/source.h"
#include "pack/voice/voice.h"

namespace pack {

class Soundtrack {
public:
    virtual ~Soundtrack() = default;

    virtual Timing Say(const Source& line, float time) = 0;
    virtual void Play(const Source& effect, float time, float volume) = 0;
};

}  // namespace pack
