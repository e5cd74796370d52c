// Encodes H.264 and AAC into a streamable MP4, on the calling thread. The same input gives the same bytes.
#pragma once

#include <memory>
#include <string>

#include "pack/sound/sound.h"
#include "pack/video/compositor.h"

namespace pack {

class Mp4Writer {
public:
    static constexpr int kFrameRate = 30;

    /// Takes the whole sound track at once.
    explicit Mp4Writer(Sound sound);
    ~Mp4Writer();

    /// Frames come in rising order. One stays on the screen until the next, so numbers may be left out.
    void Add(const YuvFrame& frame, int number);
    /// The file's bytes.
    std::string Finish();

private:
    class Muxer;
    std::unique_ptr<Muxer> muxer_;
};

}  // namespace pack
