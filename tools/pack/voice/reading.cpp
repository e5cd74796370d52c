/*
 * Turns a line into phrases of syllables with the tones that are spoken. Read has digits and signs
 * spelt out, gathers letters until a pause mark and gives each run to ReadPhrase, which looks up
 * the readings and then changes the tones. Since each run is read alone, no tone changes across a
 * pause.
 */
#include "pack/voice/reading.h"

#include <algorithm>
#include <optional>

#include "engine/base/error.h"
#include "pack/voice/numerals.h"

namespace pack::voice {
namespace {

using engine::Error;

/// Quotation marks and brackets make no pause.
std::optional<Phrase::Ending> PauseAt(char32_t mark) {
    if (IsAmong(mark, U"?？")) return Phrase::Question;
    if (IsAmong(mark, U"!！")) return Phrase::Exclamation;
    if (IsAmong(mark, U"。.…\n")) return Phrase::Stop;
    if (IsAmong(mark, U"，,；;：:—~～")) return Phrase::Comma;
    if (IsAmong(mark, U"、·　 ")) return Phrase::Beat;
    return std::nullopt;
}

Syllable SyllableAt(const Text& text, size_t index, const WordList& words) {
    const std::string reading = text[index].reading.empty() ? words.ReadingAt(text, index) : text[index].reading;
    const size_t tone_at = reading.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
    // zhang3 gives zhang and 3; zhang, 3 and zhang33 are refused. The length is tested first
    // because an empty reading has no last character.
    if (reading.size() < 2 || tone_at != reading.size() - 1 || reading.back() < '1' || reading.back() > '5') {
        throw Error("{}({}) needs a reading in pinyin with a tone from 1 to 5, as in 长(zhang3)",
                    Utf8(text[index].code), reading);
    }
    return {reading.substr(0, tone_at), reading.back() - '0'};
}

/// The tone of a 一 or 不 that has another syllable after it.
int ChangedTone(const Text& text, size_t index, int next_tone) {
    constexpr std::u32string_view kNumbers = U"零一二三四五六七八九十";
    const char32_t before = CodeAt(text, index - 1);
    const char32_t after = text[index + 1].code;
    const bool in_doubled_word = before == after && !IsAmong(CodeAt(text, index - 2), U"一不");  // Not 一个一个.
    // 不 rises before a fourth tone, as in bu2 dui4, and is light in 好不好.
    if (text[index].code == U'不') return in_doubled_word ? kNeutralTone : next_tone == 4 ? 2 : 4;

    const bool is_number =
        IsAmong(before, U"第十零期唯") || IsAmong(after, kNumbers) || IsAmong(after, U"加减和与是号楼月");
    if (in_doubled_word && !IsAmong(before, kNumbers) && !IsAmong(before, U"第和")) return kNeutralTone;
    if (is_number || (after == U'等' && CodeAt(text, index + 2) == U'于')) return 1;
    // A neutral tone counts as 5, so 一 rises before it as it does before a fourth: yi2 ge4, but
    // yi4 tian1.
    return next_tone >= 4 ? 2 : 4;
}

/// A third tone rises before another. A long run is said in pairs, with three at the end if it is odd.
void RaiseThirdTones(std::vector<Syllable>& syllables) {
    for (size_t start = 0; start < syllables.size();) {
        size_t run = 0;
        while (start + run < syllables.size() && syllables[start + run].tone == 3) ++run;
        // Five in a row become 2 3 2 2 3: a pair, then the three that remain. A run of none still
        // moves on by one.
        const size_t group = run > 3 ? 2 : std::max<size_t>(run, 1);
        for (size_t i = 0; i + 1 < group; ++i) syllables[start + i].tone = 2;
        start += group;
    }
}

std::vector<Syllable> ReadPhrase(const Text& text, const WordList& words) {
    std::vector<Syllable> syllables;
    for (size_t i = 0; i < text.size(); ++i) syllables.push_back(SyllableAt(text, i, words));
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // A reading given in the text is final, such as the yi1 from SpellOut.
        const bool changes =
            IsAmong(text[i].code, U"一不") && text[i].reading.empty() && syllables[i].tone != kNeutralTone;
        if (changes) syllables[i].tone = ChangedTone(text, i, syllables[i + 1].tone);
    }
    RaiseThirdTones(syllables);
    return syllables;
}

}  // namespace

std::vector<Phrase> Read(std::string_view line, const WordList& words) {
    std::vector<Phrase> phrases;
    Text pending;
    const auto close = [&](Phrase::Ending ending) {
        // Nothing pending means no phrase, so of several marks in a row the first decides the
        // ending.
        if (!pending.empty()) phrases.push_back({ReadPhrase(pending, words), ending});
        pending.clear();
    };
    for (const Letter& letter : SpellOut(ParseText(line))) {
        if (IsHan(letter.code) || !letter.reading.empty()) {
            pending.push_back(letter);
        } else if (!IsPunctuationOrSpace(letter.code) || IsAmong(letter.code, U"%/*&#@{}_")) {
            throw Error("\"{}\" cannot be read out: write it in Chinese characters", Utf8(letter.code));
        } else if (const auto pause = PauseAt(letter.code)) {
            close(*pause);
        }
    }
    // For a line that ends without a mark.
    close(Phrase::Stop);
    if (phrases.empty()) throw Error("there is nothing to say");
    return phrases;
}

std::string Transcribe(const std::vector<Phrase>& phrases) {
    std::string text;
    for (const Phrase& phrase : phrases) {
        for (const auto& [pinyin, tone] : phrase.syllables) text += fmt::format(" {}{}", pinyin, tone);
        // The marks stand in the order of Phrase::Ending, and must change with it.
        text += "',.!?"[phrase.ending];
    }
    // Drops the leading space. There must be at least one phrase, as Read ensures; substr throws
    // on an empty text.
    return text.substr(1);
}

}  // namespace pack::voice
