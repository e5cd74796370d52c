// Speaks the lines of the content sources. docs/voices.md says how to write a line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pack/sound/sound.h"
#include "pack/source.h"

namespace pack {

/// How a spoken line falls in time, in seconds from its start.
struct Timing {
    float seconds = 0;
    std::vector<float> syllables;  ///< When each syllable starts.
    std::vector<float> bytes;      ///< For each byte of the line's words, when it is spoken.
};

/// Make one and share it between threads: it keeps every syllable it has decoded.
/// A line that cannot be spoken fails with its file and line, and says what to add.
class Voice {
public:
    /// Reads the word list, `<content_folder>/voice/words.txt`.
    explicit Voice(const std::string& content_folder);
    ~Voice();

    /// The line's recording if it has one, otherwise the made voice. A recording is named after the line's words
    /// without punctuation, and lies in `voice/` beside the line's file or in `<content_folder>/voice/recordings/`.
    Sound Speak(const Source& line) const;
    /// The same, with its timing. A recording is taken to be spoken at an even pace.
    Sound Speak(const Source& line, Timing& timing) const;

    /// A cheap text that changes exactly when Speak's result would: the syllables, or a hash of the recording.
    /// Lines that sound alike share it, so the cache key of an MP3 needs WordsOf(line) as well.
    std::string Fingerprint(const Source& line) const;

private:
    struct Parts;
    std::unique_ptr<const Parts> parts_;
};

/// The line as captions show it and its clip keeps it: without inline readings such as the one in 长(zhang3)大.
std::string WordsOf(const Source& line);

}  // namespace pack
