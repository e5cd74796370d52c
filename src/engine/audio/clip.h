// A sound effect, a spoken line or a piece of music.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/mp3_layout.h"
#include "engine/audio/sound.h"

namespace engine {

/// Immutable. It stays compressed: the sound thread decodes it while it is heard, so loading one costs microseconds.
class Clip : public std::enable_shared_from_this<Clip> {
public:
    /// Throws an Error that names the clip when the bytes are damaged.
    static std::shared_ptr<Clip> FromMp3(std::string bytes, std::string name);

    const std::string& Name() const { return name_; }
    /// In seconds.
    float Length() const { return static_cast<float>(layout_.samples) / static_cast<float>(layout_.rate); }
    /// What a spoken line says (the title in its tag); empty for an effect.
    const std::string& Words() const { return layout_.title; }

    /// Its samples from a given time on, for the mixer.
    std::unique_ptr<Sound> Open(bool loop, float from_seconds) const;

private:
    class Reader;
    Clip() = default;

    std::string name_;
    std::string bytes_;
    Mp3Layout layout_;
};

}  // namespace engine
