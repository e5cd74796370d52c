#include "pack/voice/voice.h"

#include <filesystem>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "pack/voice/numerals.h"
#include "pack/voice/speaker.h"

namespace pack {
namespace {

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
    for (const std::string& folder : {line.Folder() + "/voice", shared_folder}) {
        for (const char* extension : {"wav", "mp3", "ogg", "flac"}) {
            std::string file = fmt::format("{}/{}.{}", folder, name, extension);
            std::error_code too_long;  // A long line makes a name that no file can have.
            if (std::filesystem::exists(file, too_long)) return file;
        }
    }
    return std::nullopt;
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

struct Voice::Parts {
    std::string recordings;
    voice::WordList words;
    voice::SyllableBank bank;
};

Voice::Voice(const std::string& content_folder)
    : parts_(new Parts{content_folder + "/voice/recordings", voice::WordList(content_folder + "/voice/words.txt")}) {}

Voice::~Voice() = default;

Sound Voice::Speak(const Source& line) const {
    const auto recording = FindRecording(line, parts_->recordings);
    return ForLine(line, [&] {
        if (!recording) return voice::Say(voice::Read(line.Text(), parts_->words), parts_->bank);
        Sound sound = Sound::Decode(*recording);
        sound.Level(Sound::kVoiceLoudness);
        return sound;
    });
}

std::string Voice::Fingerprint(const Source& line) const {
    const auto recording = FindRecording(line, parts_->recordings);
    return ForLine(line, [&] {
        if (!recording) return voice::Transcribe(voice::Read(line.Text(), parts_->words));
        return fmt::format("recording {:x}", std::hash<std::string>()(engine::ReadFile(*recording)));
    });
}

std::string WordsOf(const Source& line) {
    std::string words;
    for (const voice::Letter& letter : voice::ParseText(line.Text())) words += voice::Utf8(letter.code);
    return words;
}

}  // namespace pack
