/*
 * Splits text into letters with their bracketed readings, and finds the pinyin and zhuyin of
 * characters through ICU. UsualReading and Zhuyin each share one Transform, built at its first
 * use, whose results are kept by input text. UsualReading sends ICU's answer through ParseText
 * again to take the letters and tone marks apart.
 */
#include "pack/voice/text.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

#include "engine/base/error.h"
#include "pack/voice/memo.h"

namespace pack::voice {
namespace {

/// One of ICU's transforms, which are slow and not thread-safe.
class Transform {
public:
    explicit Transform(const char* name) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU reports failure through `status` and does not throw. If this constructor throws, the
        // static that holds the transform stays unmade, and the next call tries again.
        icu_.reset(icu::Transliterator::createInstance(name, UTRANS_FORWARD, status));
        if (U_FAILURE(status)) throw engine::Error("ICU has no transform {}: {}", name, u_errorName(status));
    }

    const std::string& operator()(const std::string& text) const {
        return results_.Get(text, [&] {
            icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
            // Only the shared ICU object needs the lock, since `units` and `result` belong to this
            // call.
            const std::lock_guard lock(mutex_);
            icu_->transliterate(units);
            std::string result;
            return units.toUTF8String(result);
        });
    }

private:
    std::unique_ptr<icu::Transliterator> icu_;
    mutable std::mutex mutex_;
    Memo<std::string, std::string> results_;
};

/// The length of the bracketed reading with which `rest` starts, or 0.
size_t ReadingLength(std::u32string_view rest) {
    // A bracket opens a reading only before a small Latin letter, so (对) stays ordinary text. For
    // "(zhang3)大" the length is 8, both brackets included. Without a closing bracket it is 0.
    if (rest.size() < 3 || !IsAmong(rest[0], U"(（") || rest[1] < 'a' || rest[1] > 'z') return 0;
    const size_t end = rest.find_first_of(U")）");
    return end == rest.npos ? 0 : end + 1;
}

}  // namespace

Text ParseText(std::string_view utf8) {
    const icu::UnicodeString units = icu::UnicodeString::fromUTF8(utf8);
    std::u32string codes;
    // Steps by whole code points, so a rare character that takes two UTF-16 units is still one
    // letter.
    for (int i = 0; i < units.length(); i = units.moveIndex32(i, 1)) codes += units.char32At(i);

    Text text;
    for (std::u32string_view rest = codes; !rest.empty();) {
        Letter& letter = text.emplace_back(Letter{rest[0]});
        const size_t length = ReadingLength(rest.substr(1));
        // In 长(zhang3)大 the reading lies at places 2 to 7, after the character and the opening
        // bracket. It is stored as written and not checked here.
        for (size_t i = 2; i < length; ++i) letter.reading += rest[i] == U'ü' ? "v" : Utf8(rest[i]);
        rest.remove_prefix(1 + length);
    }
    return text;
}

std::string Utf8(char32_t code) {
    std::string bytes;
    return icu::UnicodeString(static_cast<UChar32>(code)).toUTF8String(bytes);
}

bool IsHan(char32_t code) { return u_hasBinaryProperty(code, UCHAR_IDEOGRAPHIC); }

// Unicode counts both tildes as symbols, not as punctuation, so they are named here.
bool IsPunctuationOrSpace(char32_t code) { return u_ispunct(code) || u_isUWhiteSpace(code) || IsAmong(code, U"~～"); }

std::string UsualReading(char32_t code) {
    static const Transform kToPinyin("Han-Latin; NFD");
    constexpr std::u32string_view kToneMarks = U"\u0304\u0301\u030C\u0300";
    constexpr char32_t kUmlaut = U'\u0308';
    std::string pinyin;
    char tone = '5';
    // NFD puts the marks after their vowel. For 绿 the letters are l, u, the umlaut and the grave
    // accent: the umlaut turns u into v, the accent is fourth in kToneMarks, and the result is
    // "lv4". Without a tone mark the tone stays 5.
    for (const Letter& letter : ParseText(kToPinyin(Utf8(code)))) {
        if (letter.code >= 'a' && letter.code <= 'z') pinyin += static_cast<char>(letter.code);
        if (letter.code == kUmlaut) pinyin.back() = 'v';
        if (IsAmong(letter.code, kToneMarks)) tone = static_cast<char>('1' + kToneMarks.find(letter.code));
    }
    return pinyin.empty() ? "" : pinyin + tone;
}

std::string Zhuyin(const std::string& pinyin) {
    static const Transform kToZhuyin("Latin-Bopomofo");
    return kToZhuyin(pinyin + "1");  // The first tone is the one without a mark.
}

}  // namespace pack::voice
