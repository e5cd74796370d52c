// A unit's lesson video, made from its script (docs/videos.md).
#pragma once

#include <string>

#include "pack/source.h"

namespace pack {

class Pictures;
class Voice;

/// `pictures` and `voice` must outlive it. Several lessons may be encoded at once, each on its own thread.
class Lesson {
public:
    /// Checks the whole script, which is cheap: nothing is spoken or rasterised. A mistake throws an Error with its
    /// file and line.
    Lesson(const Source& script, const Pictures& pictures, const Voice& voice);

    /// Changes whenever the script, or a drawing or recording that it uses, changes.
    std::string Fingerprint() const { return fingerprint_; }
    /// The characters that it draws.
    std::string Text() const { return text_; }
    /// H.264 and AAC, 720p, streamable. The same script gives the same bytes.
    std::string EncodeMp4() const;

private:
    Source script_;
    const Pictures& pictures_;
    const Voice& voice_;
    std::string fingerprint_;
    std::string text_;
};

}  // namespace pack
