#include "pack/video/lesson.h"

#include <algorithm>

#include "pack/sound/effects.h"
#include "pack/video/director.h"
#include "pack/video/mp4_writer.h"

namespace pack {
namespace {

/// Checks each line and effect and notes how it would sound, without speaking.
class Rehearsal : public Soundtrack {
public:
    explicit Rehearsal(const Voice& voice) : voice_(voice) {}

    Timing Say(const Source& line, float) override {
        notes_ += voice_.Fingerprint(line) + "\n";
        return {.bytes = std::vector<float>(WordsOf(line).size())};
    }

    void Play(const Source& effect, float, float) override {
        // Only an unknown effect is made, for the complaint that lists the known ones.
        if (std::ranges::count(EffectNames(), effect.Text()) == 0) MakeEffect(effect);
    }

    const std::string& Notes() const { return notes_; }

private:
    const Voice& voice_;
    std::string notes_;
};

class Performance : public Soundtrack {
public:
    explicit Performance(const Voice& voice) : voice_(voice) {}

    Timing Say(const Source& line, float time) override {
        Timing timing;
        track_.Mix(voice_.Speak(line, timing), time);
        return timing;
    }

    void Play(const Source& effect, float time, float volume) override { track_.Mix(MakeEffect(effect), time, volume); }

    /// The whole track, over a bed of `music`.
    Sound Finish(const Sound& music, float seconds) const {
        Sound all;
        while (all.Seconds() < seconds) all.Mix(music, all.Seconds(), kMusicVolume);
        all.Mix(track_, 0);
        all.samples.resize(Sound::Samples(seconds));
        all.Fade(0.2, 1.2);
        return all;
    }

private:
    static constexpr float kMusicVolume = 0.6f;

    const Voice& voice_;
    Sound track_;
};

}  // namespace

Lesson::Lesson(const Source& script, const Pictures& pictures, const Voice& voice)
    : script_(script), pictures_(pictures), voice_(voice) {
    Rehearsal rehearsal(voice);
    const Film film = Direct(script, pictures, rehearsal);
    fingerprint_ = script.Flow() + "\n" + rehearsal.Notes();
    for (const Actor& actor : film.actors) {
        fingerprint_ += fmt::format("{:x} ", std::hash<std::string>()(actor.drawing.svg));
        text_ += actor.drawing.text;
    }
}

std::string Lesson::EncodeMp4() const {
    Performance performance(voice_);
    const Film film = Direct(script_, pictures_, performance);
    Mp4Writer writer(performance.Finish(MakeEffect(script_.MakeScalar("music")), film.seconds));
    Compositor compositor(film.actors);
    const int last = int(film.seconds * Mp4Writer::kFrameRate) - 1;
    for (int frame = 0; frame <= last; ++frame) {
        const bool changed = compositor.Draw(float(frame) / Mp4Writer::kFrameRate);
        // Players take a long gap between frames for a stall, so a still picture is repeated every second.
        if (changed || frame % Mp4Writer::kFrameRate == 0 || frame == last) writer.Add(compositor.Frame(), frame);
    }
    return writer.Finish();
}

}  // namespace pack
