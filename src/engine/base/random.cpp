#include "engine/base/random.h"

#include "engine/base/global.h"

namespace engine {

Random& Random::Shared() {
    static Global<Random> shared;
    return *shared;
}

// SplitMix64: unlike the standard distributions, it gives the same numbers with every compiler.
uint64_t Random::Next() {
    uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
    z = (z ^ z >> 27) * 0x94d049bb133111eb;
    return z ^ z >> 31;
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    return static_cast<int>(low + static_cast<int64_t>(Next() % (int64_t{high} - low)));
}

float Random::Real(float low, float high) { return low + (high - low) * static_cast<float>(Next() >> 40) / (1 << 24); }

}  // namespace engine
