/*
 * Checks that sounds survive encoding to MP3 and decoding from media files, and that the built-in
 * effects are fit to play. The inputs are made on the spot, by synthesis or by the engine's media
 * helper, so no recordings are needed.
 */
#include "pack/sound/sound.h"

#include <gmock/gmock.h>

#include "engine/audio/mp3_layout.h"
#include "engine/audio/testing/media.h"
#include "pack/sound/effects.h"

namespace pack {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Sound Effect(const std::string& name) { return MakeEffect(Source::Parse(name)); }

TEST(Sound, TheEngineReadsTheWordsAndExactLengthOfAnMp3) {
    for (const char* name : {"tick", "chime", "fanfare"}) {
        const Sound sound = Effect(name);
        const std::string bytes = EncodeMp3(sound, "你真棒！");
        const auto layout = engine::Mp3Layout::Read(bytes);
        EXPECT_EQ(layout.title, "你真棒！");
        EXPECT_EQ(layout.samples, sound.samples.size()) << name;
        // The effect is made afresh here, so equal bytes show that synthesis and encoding both
        // repeat exactly.
        EXPECT_EQ(bytes, EncodeMp3(Effect(name), "你真棒！"));
    }
}

TEST(Sound, DecodesStudioFormatsAndNamesADamagedFile) {
    const engine::TempFolder folder;
    for (const char* name : {"a.wav", "a.flac", "a.ogg"}) {
        engine::WriteFile(folder / name, engine::MakeMedia("-f lavfi -i sine=d=0.5:r=48000 -ac 2", name));
        const Sound sound = Sound::Decode(folder / name);
        // Half a second is met within 0.03 s, not exactly; the peak then rules out a silent result
        // of the right length.
        EXPECT_NEAR(sound.Seconds(), 0.5, 0.03) << name;
        EXPECT_GT(sound.Peak(), 0.05) << name;
    }
    engine::WriteFile(folder / "bad.wav", "not a sound");
    EXPECT_THAT([&] { Sound::Decode(folder / "bad.wav"); }, ThrowsMessage<engine::Error>(HasSubstr("bad.wav")));
}

TEST(Effects, AreAudibleAndEndWithoutAClick) {
    for (const std::string& name : EffectNames()) {
        const Sound sound = Effect(name);
        EXPECT_GT(sound.Loudness(), Sound::kVoiceLoudness / 5) << name;
        // Ends that nearly meet leave no jump, even when the effect is repeated back to back.
        EXPECT_NEAR(sound.samples.back(), sound.samples.front(), 0.02) << name;
    }
    EXPECT_THAT([] { Effect("moo"); }, ThrowsMessage<engine::Error>(HasSubstr("bell, boing")));
}

}  // namespace
}  // namespace pack
