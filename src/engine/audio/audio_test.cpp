/*
 * Checks clips and the mixer by the samples that come out. Tones are encoded for the test, then
 * decoded through Clip::Open or played through a Playback, with SoundRecorder returning what the
 * mixer put out. Levels are compared by their peak; Ruler serves where timing matters, since its
 * samples carry their own position.
 */
#include <gmock/gmock.h>

#include <optional>
#include <thread>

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
    // The rates cover frames of 1152 and of 576 samples, and the last set a tag of version 3,
    // whose field sizes are read with eight bits per byte.
    for (const char* options : {"-ar 44100", "-ar 22050 -q:a 4", "-ar 48000 -ac 2 -id3v2_version 3"}) {
        SCOPED_TRACE(options);
        const auto clip = Clip::FromMp3(Tone(std::string("-metadata title=你真棒！ ") + options), "praise");
        EXPECT_EQ(clip->Words(), "你真棒！");
        EXPECT_NEAR(clip->Length(), 0.5, 0.002);
        for (const float from : {0.f, 0.4f}) {
            const std::vector<float> samples = Drain(*clip->Open(false, from));
            EXPECT_NEAR(samples.size() / Sound::kChannels, (0.5 - from) * Sound::kRate, 100);
            // The silence that the encoder puts in front must have been skipped for the tone to be
            // there within the first 200 samples.
            EXPECT_GT(Peak({samples.begin(), samples.begin() + 200}), 0.2) << "it starts with silence";
        }
    }
}

TEST(Clip, DamageIsAnErrorThatNamesIt) {
    const std::string good = Tone();
    // No bytes, no MP3, a cut near the start, a cut within the last frame, and a gap after which
    // the sizes no longer lead from one frame to the next.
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
    // Set during the pause, the volume applies once the voice goes on: the tone's full 0.5 is
    // heard instead of 0.25.
    playback->SetVolume(1);
    playback->Resume();
    EXPECT_NEAR(Peak(speaker.Listen(0.3f)), 0.5, 0.08) << "by now it has looped";
    playback.reset();
    EXPECT_EQ(Peak(speaker.Listen(0.1f)), 0);
}

/// A voice whose every frame says where it stands, whatever its gain: the left channel over the right is the share of
/// it that has gone by.
class Ruler : public Sound {
public:
    // Below 0.8, where the mixer starts to bend peaks; bending one channel more than the other
    // would spoil their ratio.
    static constexpr float kRight = 0.5f;

    explicit Ruler(float seconds) : frames_(static_cast<int64_t>(seconds * kRate)) {}

    bool Produce(std::vector<float>& samples) override {
        if (next_ == frames_) return false;
        for (const int64_t end = std::min(next_ + 512, frames_); next_ < end; ++next_) {
            samples.insert(samples.end(), {kRight * static_cast<float>(next_) / static_cast<float>(frames_), kRight});
        }
        return true;
    }

    /// Where a recording of it stands at its last frame, and for how long it ran, not paused, until then: a paused
    /// voice fades out, and goes on as its gain rises again.
    static std::pair<double, double> Measure(const std::vector<float>& heard, float seconds) {
        double stands = 0, ran = 0;
        bool running = false;
        for (size_t i = 0; i + 1 < heard.size(); i += kChannels) {
            const float gain = heard[i + 1] / kRight, before = i ? heard[i - 1] / kRight : 0;
            // Only a change of gain tells a fade from a rise; at a steady gain the last answer
            // stands.
            if (gain != before) running = gain > before;
            if (!running) continue;
            stands = heard[i] / heard[i + 1] * seconds;
            ran += 1. / kRate;
        }
        // The first frame stands at 0, so three frames heard end at 2 / kRate, not 3.
        return {stands, ran - 1. / kRate};
    }

private:
    int64_t frames_, next_ = 0;
};

TEST(Mixer, APauseCostsAVoiceNothingAgainstTheClock) {
    constexpr float kLength = 1.5f;
    for (const int pauses : {0, 1, 15}) {
        SCOPED_TRACE(fmt::format("{} pauses", pauses));
        const SoundRecorder speaker;
        Playback voice(std::make_unique<Ruler>(kLength), 1);
        for (int i = 0; i < pauses; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            voice.Pause();
            // Longer than the 40 milliseconds that a fade from full gain takes, so that it can
            // finish before the voice resumes.
            std::this_thread::sleep_for(std::chrono::milliseconds(70));
            voice.Resume();
        }
        std::pair<double, double> measured;
        ASSERT_TRUE(Eventually([&] { return (measured = Ruler::Measure(speaker.Heard(), kLength)).second > 0.1; }));
        const auto [stands, ran] = measured;
        EXPECT_NEAR(stands, ran, 0.001);
    }
}

TEST(Mixer, ALoudMixStaysWithinFullScale) {
    const auto clip = Clip::FromMp3(Tone(), "tone");
    const SoundRecorder speaker;
    std::vector<Playback> choir;
    // The tones add up to as much as 8 * 0.5 = 4, which SoftLimit brings to 0.8 + 0.2 * tanh(16),
    // just about 1.
    for (int i = 0; i < 8; ++i) choir.emplace_back(clip, 1.f, true);
    EXPECT_THAT(Peak(speaker.Listen(0.1f)), testing::AllOf(testing::Gt(0.8), testing::Le(1)));
}

TEST(Mixer, WithoutADeviceItSaysSoOnceAndGoesOn) {
    const Log::Capture log;
    setenv("SDL_AUDIODRIVER", "none", 1);
    Mixer::Open();
    // The first call keeps its Device even though no sound device was opened, so this one neither
    // tries nor warns again.
    Mixer::Open();
    Playback(Clip::FromMp3(Tone(), "tone"), 1, false).Pause();
    Mixer::Close();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count("No sound device"), 1);
}

}  // namespace
}  // namespace engine
