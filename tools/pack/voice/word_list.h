// The readings of characters that have more than one. content/voice/words.txt explains its own format.
#pragma once

#include <string>
#include <unordered_map>

#include "pack/voice/text.h"

namespace pack::voice {

class WordList {
public:
    /// Throws an Error, with the line, on an entry that is malformed or contradicts another.
    explicit WordList(std::string file);

    /// How the character at `index` is read: as in the longest word around it that says (the earlier of two as
    /// long), or else as usual. Throws an Error that says what to add when it has two readings and no word decides.
    std::string ReadingAt(const Text& text, size_t index) const;

private:
    struct Entry {
        Text word;
        size_t index;  ///< Of the character to which it gives a reading.
    };

    void Add(const Text& word);

    std::string file_;
    std::unordered_map<char32_t, std::vector<Entry>> entries_;
};

}  // namespace pack::voice
