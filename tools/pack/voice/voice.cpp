/*
 * Gives a content line its sound, from a recording if there is one and otherwise from the syllable
 * bank. Speak and Fingerprint find the recording in the same way, so that they speak of the same
 * sound. The made voice reports its own syllable times, and CompleteTiming spreads them evenly for
 * a recording, then hands them on to the bytes of the words. ForLine adds the place of the line to
 * errors from reading and sound making.
 */
#include "pack/voice/voice.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "pack/voice/numerals.h"
#include "pack/voice/speaker.h"

namespace pack {
namespace {

// Bracketed readings are dropped as well, so lines that differ only in them share a recording.
// Punctuation within a sum stays, as it carries meaning: "猫行，5-3！" gives "猫行5-3".
std::string RecordingName(const Source& line) {
    const voice::Text text = voice::ParseText(line.Text());
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!voice::IsPunctuationOrSpace(text[i].code) || voice::IsPartOfSum(text, i))
            name += voice::Utf8(text[i].code);
    }
    return name;
}

std::optional<std::string> FindRecording(const Source& line, const std::string& shared_folder) {
    const std::string name = RecordingName(line);
    // The first match wins: the folder beside the line goes before the shared one, and within a
    // folder the extensions go in this order.
    for (const std::string& folder : {line.Folder() + "/voice", shared_folder}) {
        for (const char* extension : {"wav", "mp3", "ogg", "flac"}) {
            std::string file = fmt::format("{}/{}.{}", folder, name, extension);
            std::error_code too_long;  // A long line makes a name that no file can have.
            if (std::filesystem::exists(file, too_long)) return file;
        }
    }
    return std::nullopt;
}

size_t CountSyllables(const voice::Text& text) {
    // The text is spelled out first, because a digit or sign need not stand for exactly one
    // syllable.
    return std::ranges::count_if(voice::SpellOut(text), [](const voice::Letter& letter) {
        return voice::IsHan(letter.code) || !letter.reading.empty();
    });
}

/// Fills in what the sound and the syllables so far leave open. A letter starts with the first syllable that the
/// text before it does not account for.
void CompleteTiming(const voice::Text& text, const Sound& sound, Timing& timing) {
    timing.seconds = static_cast<float>(sound.Seconds());
    // Empty for a recording. Four syllables in two seconds then start at 0, 0.5, 1 and 1.5.
    if (timing.syllables.empty()) {
        const size_t count = CountSyllables(text);
        for (size_t i = 0; i < count; ++i) timing.syllables.push_back(timing.seconds * i / count);
    }
    for (auto letter = text.begin(); letter != text.end(); ++letter) {
        // In "好，好" the comma has one syllable before it and so gets the start of the second. What
        // follows the last syllable gets the end of the sound. All bytes of a character share one
        // time, so `bytes` is as long as WordsOf(line).
        const size_t before = CountSyllables({text.begin(), letter});
        timing.bytes.insert(timing.bytes.end(), voice::Utf8(letter->code).size(),
                            before < timing.syllables.size() ? timing.syllables[before] : timing.seconds);
    }
}

/// Runs `step`, and blames the line if it fails.
template <class Step>
auto ForLine(const Source& line, Step step) {
    try {
        return step();
    } catch (const engine::Error& error) {
        line.Fail("in \"{}\", {}", line.Text(), error.what());
    }
}

}  // namespace

// Const once made. The bank still grows behind its const Find, which is Thread-safe.
struct Voice::Parts {
    std::string recordings;
    voice::WordList words;
    voice::SyllableBank bank;
};

// The word list is read here, so a mistake in it shows before any line is spoken.
Voice::Voice(const std::string& content_folder)
    : parts_(new Parts{content_folder + "/voice/recordings", voice::WordList(content_folder + "/voice/words.txt")}) {}

// Defined here because unique_ptr can delete Parts only where the type is complete.
Voice::~Voice() = default;

Sound Voice::Speak(const Source& line) const {
    Timing unused;
    return Speak(line, unused);
}

Sound Voice::Speak(const Source& line, Timing& timing) const {
    const auto recording = FindRecording(line, parts_->recordings);
    // CompleteTiming appends to the bytes and keeps syllables that it finds, so nothing may be
    // left from the caller's last line.
    timing = {};
    return ForLine(line, [&] {
        Sound sound = recording ? Sound::Decode(*recording)
                                : voice::Say(voice::Read(line.Text(), parts_->words), parts_->bank, &timing.syllables);
        // Brings a recording to the loudness that Take gives its syllables.
        if (recording) sound.Level(Sound::kVoiceLoudness);
        CompleteTiming(voice::ParseText(line.Text()), sound, timing);
        return sound;
    });
}

std::string Voice::Fingerprint(const Source& line) const {
    const auto recording = FindRecording(line, parts_->recordings);
    return ForLine(line, [&] {
        if (!recording) return voice::Transcribe(voice::Read(line.Text(), parts_->words));
        // Hashes the contents, so a new recording under the same name changes the fingerprint.
        return fmt::format("recording {:x}", std::hash<std::string>()(engine::ReadFile(*recording)));
    });
}

std::string WordsOf(const Source& line) {
    std::string words;
    for (const voice::Letter& letter : voice::ParseText(line.Text())) words += voice::Utf8(letter.code);
    return words;
}

}  // namespace pack
