// Mandarin text, character by character, with the readings that are known so far.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pack::voice {

/// A reading is pinyin with a tone number, 5 for the neutral tone and v for ü: "lv4", "de5".
struct Letter {
    char32_t code = 0;
    std::string reading;
};
using Text = std::vector<Letter>;

/// Takes readings in brackets into the character before them: 长(zhang3)大 is two letters.
Text ParseText(std::string_view utf8);
std::string Utf8(char32_t code);

/// The character at an index, or 0 beyond either end.
inline char32_t CodeAt(const Text& text, size_t index) { return index < text.size() ? text[index].code : 0; }
inline bool IsAmong(char32_t code, std::u32string_view set) { return set.find(code) != set.npos; }
inline bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }
bool IsHan(char32_t code);
bool IsPunctuationOrSpace(char32_t code);

/// A character's commonest reading; empty if it has none.
std::string UsualReading(char32_t code);
/// Toneless pinyin in zhuyin: "ma" is ㄇㄚ.
std::string Zhuyin(const std::string& pinyin);

}  // namespace pack::voice
