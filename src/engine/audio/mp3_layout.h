// What can be learnt of an MP3 file from its tag and frame headers, without decoding it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Mp3Layout {
    /// Throws an Error that says what is wrong with damaged bytes.
    static Mp3Layout Read(std::string_view bytes);

    int FrameCount() const { return static_cast<int>(offsets.size()) - 1; }

    std::string title;
    std::vector<uint32_t> offsets;  ///< Where each frame of sound starts, and where the last one ends.
    int rate = 0;
    int samples_per_frame = 0;
    int lead_in = 0;      ///< The samples of silence that the codec puts before the sound.
    int64_t samples = 0;  ///< The length of the sound itself.
};

}  // namespace engine
