#include "pack/voice/syllable_bank.h"

#include <filesystem>

#include "engine/base/error.h"

namespace pack::voice {
namespace {

constexpr std::string_view kFolder = "/usr/share/gcin-voice/ogg";

struct Tone {
    std::string_view suffix;  ///< Of the folders that hold it.
    double lowest;            ///< The range of the speaker's pitch.
    double highest;
    int stand_ins[4];  ///< The other tones, the nearest in pitch first.
};
constexpr Tone kTones[] = {{"", 270, 480, {2, 4, 5, 3}},
                           {"2", 220, 440, {1, 4, 5, 3}},
                           {"3", 150, 300, {4, 2, 5, 1}},
                           {"4", 180, 450, {2, 1, 5, 3}},
                           {"1", 200, 450, {4, 2, 1, 3}}};

/// Syllables that she recorded in no tone: the start of one that she did record, and the rest of another.
struct Recipe {
    std::string_view pinyin;
    const char* head;
    double voiced_seconds;  ///< For l, m, n and the glides, which are voiced themselves.
    const char* tail;
};
constexpr Recipe kRecipes[] = {
    {"cei", "ce", 0, "bei"},      {"chua", "chu", 0, "gua"},    {"chuai", "chu", 0, "guai"}, {"den", "deng", 0, "gen"},
    {"dia", "di", 0, "ya"},       {"ei", "en", 0, "bei"},       {"eng", "en", 0, "deng"},    {"kei", "ke", 0, "bei"},
    {"lia", "li", 0.05, "ya"},    {"lo", "luo", 0.05, "o"},     {"lv", "li", 0.05, "yu"},    {"lve", "li", 0.05, "yue"},
    {"nen", "neng", 0.06, "gen"}, {"nong", "nu", 0.06, "dong"}, {"nou", "nu", 0.05, "ou"},   {"nun", "nu", 0.06, "dun"},
    {"nv", "ni", 0.06, "yu"},     {"nve", "ni", 0.06, "yue"},   {"qun", "qu", 0, "jun"},     {"rua", "ru", 0.06, "gua"},
    {"tei", "te", 0, "bei"},      {"xing", "xi", 0, "ying"},    {"yo", "ya", 0.06, "o"},     {"yun", "yu", 0.05, "jun"},
    {"ze", "zi", 0, "ge"},        {"zhei", "zhe", 0, "bei"},
};

const Tone& ToneOf(const Syllable& syllable) { return kTones[syllable.tone - 1]; }

/// The fifth speaker is the woman.
std::string FileOf(const Syllable& syllable) {
    return fmt::format("{}/{}{}/5.ogg", kFolder, Zhuyin(syllable.pinyin), ToneOf(syllable).suffix);
}

}  // namespace

const SyllableBank::Found& SyllableBank::Find(const Syllable& syllable) const {
    return found_.Get({syllable.pinyin, syllable.tone}, [&] { return Make(syllable); });
}

SyllableBank::Found SyllableBank::Make(const Syllable& syllable) const {
    const Tone& tone = ToneOf(syllable);
    if (const std::string file = FileOf(syllable); std::filesystem::exists(file)) {
        return {Take(Sound::Decode(file), tone.lowest, tone.highest), true};
    }
    for (int stand_in : tone.stand_ins) {
        const Syllable other{syllable.pinyin, stand_in};
        if (std::filesystem::exists(FileOf(other))) return {Find(other).take};
    }
    if (!std::filesystem::exists(kFolder)) throw engine::Error("{} is missing: install gcin-voice", kFolder);
    for (const auto& [pinyin, head, voiced_seconds, tail] : kRecipes) {
        if (pinyin != syllable.pinyin) continue;
        return {Take::Splice(Find({head, syllable.tone}).take, voiced_seconds, Find({tail, syllable.tone}).take)};
    }
    throw engine::Error("the voice has no syllable \"{}\": correct the reading, or record the line", syllable.pinyin);
}

}  // namespace pack::voice
