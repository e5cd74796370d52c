// Media: the pictures and sounds of the sources, as assets. Safe from any thread.
#pragma once

#include <string>

#include "pack/build/asset.h"
#include "pack/picture/pictures.h"
#include "pack/voice/voice.h"

namespace pack {

/// A mistake throws an Error with its file and line. The assets must not outlive this object.
class Media {
public:
    explicit Media(const std::string& root);

    Asset Png(const Drawing& drawing, int width, int height) const;
    Asset Png(const Drawing& drawing) const;
    /// A picture expression at its natural size.
    Asset Png(const Source& picture) const;
    /// `{say: 你真棒！}` or `{sound: right}`.
    Asset Mp3(const Source& sound) const;
    /// What a file of that name holds: a picture (.png, .svg), a sound (.mp3) or text. `{file: name}` copies a file.
    Asset ByExtension(const std::string& name, const Source& value) const;

    /// A scalar's text, once it is known that the font has all of it.
    const std::string& Writable(const Source& text) const;

    const Pictures pictures;
    const Voice voice;
};

}  // namespace pack
