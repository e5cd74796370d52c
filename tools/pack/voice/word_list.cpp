/*
 * Chooses the reading of a character by the words around it. The constructor files each listed
 * word under each of its characters that carries a reading. ReadingAt looks up the character,
 * keeps the words that fit the text at that place and takes the one with the highest rank, or the
 * usual reading if none fits.
 */
#include "pack/voice/word_list.h"

#include <algorithm>
#include <sstream>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace pack::voice {
namespace {

using engine::Error;

bool StandsAt(const Text& word, const Text& text, size_t start) {
    return std::ranges::all_of(word, [&](const Letter& letter) {
        // For a word that would begin before the text, `start` has wrapped round to a huge index,
        // where CodeAt gives 0, and counting up brings it back to 0. So `$` also matches the start
        // and end of the text, while `#` and characters do not.
        const char32_t code = CodeAt(text, start++);
        if (letter.code == '#') return IsAmong(code, U"零一二两三四五六七八九十百千几半每");
        return letter.code == '$' ? !IsHan(code) : letter.code == code;
    });
}

}  // namespace

WordList::WordList(std::string file) : file_(std::move(file)) {
    std::istringstream lines(engine::ReadFile(file_));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counts empty lines and comments too, so that errors name the true line.
        ++number;
        try {
            if (!line.empty() && !line.starts_with("//")) Add(ParseText(line));
        } catch (const Error& error) {
            throw Error("{}:{}: {}", file_, number, error.what());
        }
    }
}

void WordList::Add(const Text& word) {
    const auto fits = [](const Letter& letter) { return IsHan(letter.code) || IsAmong(letter.code, U"#$"); };
    const auto unmarked = [](const Letter& letter) { return letter.reading.empty(); };
    // At least one character must carry a reading, as a word without any would never be filed.
    if (!std::ranges::all_of(word, fits) || std::ranges::all_of(word, unmarked)) {
        throw Error("write one word a line, with a reading in brackets, such as 长(chang2)方形");
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (unmarked(word[i])) continue;
        std::vector<Entry>& entries = entries_[word[i].code];
        for (const Entry& other : entries) {
            // Two entries clash only if all their characters and the marked place agree. Words
            // that merely overlap are left to the ranking in ReadingAt.
            const bool same =
                other.index == i && std::ranges::equal(word, other.word, {}, &Letter::code, &Letter::code);
            if (same && other.word[i].reading != word[i].reading) {
                throw Error("an earlier line reads this {} as {}; keep one", Utf8(word[i].code), other.word[i].reading);
            }
        }
        entries.push_back({word, i});
    }
}

std::string WordList::ReadingAt(const Text& text, size_t index) const {
    const char32_t code = text[index].code;
    // `$` counts for less than a character, so that a real word wins over a place in the phrase.
    const auto rank = [](const Entry& entry) {
        // Two characters count 4, a character with `$` counts 3, and three characters count 6. At
        // equal length the word that starts earlier in the text wins, and after that the earlier
        // entry.
        return std::pair(2 * entry.word.size() - std::ranges::count(entry.word, U'$', &Letter::code), entry.index);
    };
    const Entry* best = nullptr;
    if (const auto found = entries_.find(code); found != entries_.end()) {
        for (const Entry& entry : found->second) {
            if (StandsAt(entry.word, text, index - entry.index) && (!best || rank(entry) > rank(*best))) best = &entry;
        }
    }
    if (!best) return UsualReading(code);

    const std::string& reading = best->word[best->index].reading;
    // A slash marks a reading that the list leaves open. It fails only if this entry wins, so a
    // longer word that fits can still settle the reading. The message offers the first choice as
    // its example.
    if (const size_t slash = reading.find('/'); slash != reading.npos) {
        throw Error("{0} can be read {1}: add its word to {2}, or give the reading in the line, as in {0}({3})",
                    Utf8(code), reading, file_, reading.substr(0, slash));
    }
    return reading;
}

}  // namespace pack::voice
