/*
 * Turns Source expressions into assets, pairing a text that describes what goes into the result
 * with a function that makes the bytes. ByExtension picks the kind from the file's name and hands
 * over to Png or Mp3; mistakes in the expression are looked for there, before any encoding.
 */
#include "pack/media.h"

#include <algorithm>
#include <filesystem>

#include "pack/build/problems.h"
#include "pack/scene/variables.h"
#include "pack/sound/effects.h"

namespace pack {
namespace {

constexpr int kLongestSide = 8192;

}  // namespace

Media::Media(const std::string& root) : pictures(root), voice(root + "/content") {}

Asset Media::Png(const Drawing& drawing, int width, int height) const {
    // Also lifts a size of 0 to 1, which the overload below can pass when it cuts 0.4 down to a
    // whole number.
    width = std::clamp(width, 1, kLongestSide);
    height = std::clamp(height, 1, kLongestSide);
    // The text names everything that the bytes depend on: the code's version, the size and the
    // SVG. Anything new that affects the image belongs in it.
    return {fmt::format("png {} {} {} {}", CodeVersion("picture"), width, height, drawing.svg),
            [=] { return EncodePng(Render(drawing, width, height)); }};
}

Asset Media::Png(const Source& picture) const { return Png(pictures.Compose(picture)); }

Asset Media::Png(const Drawing& drawing) const {
    return Png(drawing, static_cast<int>(drawing.width), static_cast<int>(drawing.height));
}

Asset Media::Mp3(const Source& sound) const {
    // Exactly one entry, so a map with both `say` and `sound` is refused.
    if (!sound.IsMap() || sound.Entries().size() != 1)
        sound.Fail("expected {{say: ...}} or {{sound: ...}}, found {}", sound.Flow());
    sound.Allow({"say", "sound"});
    if (const Source line = sound["say"]) {
        FinalText(line);
        const std::string words = WordsOf(line);
        // The function captures `this` to reach the voice, which is why the asset must not outlive
        // Media.
        return {
            fmt::format("say {} {} {} {}", CodeVersion("sound"), CodeVersion("voice"), words, voice.Fingerprint(line)),
            [=, this] { return EncodeMp3(voice.Speak(line), words); }};
    }
    const Source name = sound.Required("sound");
    if (!std::ranges::count(EffectNames(), name.Text())) {
        name.Fail("unknown sound '{}'{}", name.Text(), Suggest(name.Text(), EffectNames()));
    }
    return {fmt::format("sound {} {}", CodeVersion("sound"), name.Text()),
            [=] { return EncodeMp3(MakeEffect(name), ""); }};
}

Asset Media::ByExtension(const std::string& name, const Source& value) const {
    // Comes before the extensions, so a copied file may have any ending. The path is relative to
    // the folder of the source that names it.
    if (const Source file = value["file"]) {
        const std::string path = file.Folder() + "/" + file.Text();
        if (!std::filesystem::is_regular_file(path)) file.Fail("there is no file {}", path);
        return Asset::Copy(path);
    }
    if (name.ends_with(".png")) return Png(value);
    if (name.ends_with(".svg")) return Asset::Bytes(pictures.Compose(value).svg);
    if (name.ends_with(".mp3")) return Mp3(value);
    if (!name.ends_with(".txt") && !name.ends_with(".json"))
        value.Fail("'{}' should end in .png, .svg, .mp3, .txt or .json", name);
    return Asset::Bytes(value.Text());
}

const std::string& Media::Writable(const Source& text) const {
    // The byte is taken as unsigned because a signed char is never 0x80 or more, and Chinese text
    // would pass for ASCII.
    const bool is_ascii = std::ranges::all_of(text.Text(), [](unsigned char byte) { return byte < 0x80; });
    // Composed only for the checks that drawing makes; the picture itself is dropped.
    if (!is_ascii) pictures.Compose(text.MakeMap({{"text", text}}));
    return text.Text();
}

}  // namespace pack
