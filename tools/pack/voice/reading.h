// From a written line to the syllables that are spoken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/voice/word_list.h"

namespace pack::voice {

inline constexpr int kNeutralTone = 5;

struct Syllable {
    std::string pinyin;
    int tone = 0;  ///< As spoken, after sandhi.
};

/// What is said in one breath.
struct Phrase {
    enum Ending { Beat, Comma, Stop, Exclamation, Question };

    std::vector<Syllable> syllables;
    Ending ending = Stop;
};

/// Throws an Error that says what to change when the line cannot be read.
std::vector<Phrase> Read(std::string_view line, const WordList& words);

/// "shu3 yi5 shu3, you2 ji3 ge4?"
std::string Transcribe(const std::vector<Phrase>& phrases);

}  // namespace pack::voice
