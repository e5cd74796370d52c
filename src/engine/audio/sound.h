// What the mixer plays: something that decodes itself piece by piece on the sound thread.
#pragma once

#include <vector>

namespace engine {

class Sound {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    virtual ~Sound() = default;

    /// Appends the next few samples, left and right in turn. False when there are none for now.
    virtual bool Produce(std::vector<float>& samples) = 0;
};

}  // namespace engine
