#include <gmock/gmock.h>

#include <optional>

#include "engine/audio/testing/media.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Half a second of a tone that peaks at 0.5.
std::string Tone(const std::string& options = "") {
    return MakeMedia("-f lavfi -i 'aevalsrc=0.5*sin(440*2*PI*t):d=0.5' " + options, "tone.mp3");
}

std::vector<float> Drain(Sound& sound) {
    std::vector<float> samples;
    while (sound.Produce(samples)) continue;
    return samples;
}

TEST(Clip, KnowsItsLengthAndWordsAndDecodesToThatLength) {
    for (const char* options : {"-ar 44100", "-ar 22050 -q:a 4", "-ar 48000 -ac 2 -id3v2_version 3"}) {
        SCOPED_TRACE(options);
        const auto clip = Clip::FromMp3(Tone(std::string("-metadata title=你真棒！ ") + options), "praise");
        EXPECT_EQ(clip->Words(), "你真棒！");
        EXPECT_NEAR(clip->Length(), 0.5, 0.002);
        for (const float from : {0.f, 0.4f}) {
            const std::vector<float> samples = Drain(*clip->Open(false, from));
            EXPECT_NEAR(samples.size() / Sound::kChannels, (0.5 - from) * Sound::kRate, 100);
            EXPECT_GT(Peak({samples.begin(), samples.begin() + 200}), 0.2) << "it starts with silence";
        }
    }
}

TEST(Clip, DamageIsAnErrorThatNamesIt) {
    const std::string good = Tone();
    for (const std::string& bad : {std::string(), std::string("<html>Not found</html>"), good.substr(0, 20),
                                   good.substr(0, good.size() - 7), good.substr(0, 900) + good.substr(950)}) {
        EXPECT_THAT([&] { Clip::FromMp3(bad, "right.mp3"); }, ThrowsMessage<Error>(HasSubstr("right.mp3")));
    }
}

TEST(Mixer, APlaybackIsHeardWhileItLivesAndIsNotPaused) {
    const auto clip = Clip::FromMp3(Tone(), "tone");
    const SoundRecorder speaker;
    std::optional<Playback> playback(std::in_place, clip, 0.5f, true);
    EXPECT_NEAR(Peak(speaker.Listen(0.1f)), 0.25, 0.04);
    playback->Pause();
    EXPECT_EQ(Peak(speaker.Listen(0.1f)), 0);
    playback->SetVolume(1);
    playback->Resume();
    EXPECT_NEAR(Peak(speaker.Listen(0.3f)), 0.5, 0.08) << "by now it has looped";
    playback.reset();
    EXPECT_EQ(Peak(speaker.Listen(0.1f)), 0);
}

TEST(Mixer, ALoudMixStaysWithinFullScale) {
    const auto clip = Clip::FromMp3(Tone(), "tone");
    const SoundRecorder speaker;
    std::vector<Playback> choir;
    for (int i = 0; i < 8; ++i) choir.emplace_back(clip, 1.f, true);
    EXPECT_THAT(Peak(speaker.Listen(0.1f)), testing::AllOf(testing::Gt(0.8), testing::Le(1)));
}

TEST(Mixer, WithoutADeviceItSaysSoOnceAndGoesOn) {
    const Log::Capture log;
    setenv("SDL_AUDIODRIVER", "none", 1);
    Mixer::Open();
    Mixer::Open();
    Playback(Clip::FromMp3(Tone(), "tone"), 1, false).Pause();
    Mixer::Close();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count("No sound device"), 1);
}

}  // namespace
}  // namespace engine
