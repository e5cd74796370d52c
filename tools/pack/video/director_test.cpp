/*
 * Directs small scripts with a made-up voice of constant pace, so that every expected time can be
 * worked out from the text. Most tests then sample the actors' poses at chosen moments and compare
 * names and positions. One of them expects errors instead, and the last also draws the film, to
 * compare step by step redrawing with drawing from nothing.
 */
#include "pack/video/director.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "pack/video/compositor.h"

namespace pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Speaks ten bytes a second, and notes when each line starts.
struct Metronome : Soundtrack {
    // Byte i is spoken at i / 10 s, and the whole line counts as one syllable. A line that is said
    // twice keeps only its later start.
    Timing Say(const Source& line, float time) override {
        starts[line.Text()] = time;
        Timing timing{.seconds = line.Text().size() / 10.f, .syllables = {0}};
        for (size_t i = 0; i < line.Text().size(); ++i) timing.bytes.push_back(i / 10.f);
        return timing;
    }
    void Play(const Source&, float, float) override {}

    std::map<std::string, float> starts;
};

class Directing : public testing::Test {
protected:
    /// The steps start on line 4.
    void Run(const std::string& steps) {
        film = Direct(Source::Parse("title: T\nbackdrop: meadow\nsteps:\n" + steps, "unit.yaml"), pictures, voice);
    }

    /// For each actor of a layer that is seen at that time: "name@x".
    std::vector<std::string> Seen(float time, Layer layer = Layer::Things) const {
        std::vector<std::string> seen;
        for (const Actor& actor : film.actors) {
            const Pose pose = actor.At(time);
            // Something halfway through a fade counts as seen from an opacity of 0.5.
            if (actor.layer != layer || pose.opacity < 0.5f) continue;
            const std::string& name = actor.drawing.text.empty() ? actor.drawing.name : actor.drawing.text;
            seen.push_back(fmt::format("{}@{}", name, std::lround(pose.at.x)));
        }
        return seen;
    }

    const Pictures pictures{"."};
    Metronome voice;
    Film film;
};

TEST_F(Directing, ThingsHappenOnTheirWords) {
    Run(R"(
- say: one.......two.......one.......end
- {show: [cat, dog], as: pets, size: 100, gap: 100, on: [one, two]}
- {move: pets.1, to: [400, 0], on: one}
- {change: pets.2, to: pig, on: end}
- say: bye
- {hide: pets.2}
- clear)");
    // The words begin at bytes 0, 10, 20 and 30, hence at 0, 1, 2 and 3 s. Showing the pets has
    // already used the first `one` and `two`, so the move waits for the second `one`, at 2 s, and
    // has arrived by 2.95 s.
    const float start = voice.starts.at("one.......two.......one.......end");
    EXPECT_THAT(Seen(start + 0.95f), ElementsAre("cat@-100"));
    EXPECT_THAT(Seen(start + 1.95f), ElementsAre("cat@-100", "dog@100"));
    EXPECT_THAT(Seen(start + 2.95f), ElementsAre("cat@400", "dog@100"));
    EXPECT_THAT(Seen(start + 3.05f), ElementsAre("cat@400", "pig@100"));
    EXPECT_THAT(Seen(voice.starts.at("bye") + 0.3f), ElementsAre("cat@400"));
    EXPECT_THAT(Seen(film.seconds), IsEmpty());
}

TEST_F(Directing, ACountNumbersWhatIsLeftAsEachNumberIsSpoken) {
    Run(R"(
- {show: apple, times: 3, size: 100, gap: 100}
- {hide: apple.2}
- {count: apple.3..1, from: 8, by: 2, words: No_}
- say: total
- say: next)");
    // The range runs backwards and skips the hidden apple: the third, at 200, gets 8 and the
    // first, at -200, gets 10. A mark must not show before its number is spoken.
    EXPECT_THAT(Seen(voice.starts.at("No10") - 0.01f, Layer::Marks), ElementsAre("8@200"));
    EXPECT_THAT(Seen(voice.starts.at("No10"), Layer::Marks), ElementsAre("8@200", "10@-200"));
    // The line after the count leaves the marks alone. `next` starts to remove them, so at its
    // very first moment both are still there.
    EXPECT_EQ(Seen(voice.starts.at("next"), Layer::Marks).size(), 2);
    EXPECT_THAT(Seen(film.seconds, Layer::Marks), IsEmpty());
}

TEST_F(Directing, AMistakeNamesItsLine) {
    const std::pair<std::string, std::string> mistakes[] = {
        {"{jump: cat}", "needs one of"},
        {"{show: dog, when: hello}", "when"},
        {"{show: dog, on: goodbye}", "does not say goodbye"},
        {"{show: [1, 2], on: [hello]}", "1 words for 2 things"},
        {"{show: dog, at: [850, 0]}", "keep it within"},
        {"{move: cat, to: [-600, -200]}", "behind the teacher"},
        {"{move: cat}", "either `to` or `by`"},
        {"{pulse: dog}", "nothing called dog"},
        {"{count: cat.2..3}", "numbered 1..2"},
        {"{count: cat, by: -2}", "below zero"},
        {"{backdrop: cat}", "1920 x 1080"},
        {"{say: " + std::string(60, 'W') + "}", "too long"},
    };
    for (const auto& [step, message] : mistakes) {
        EXPECT_THAT(
            [&] { Run("- say: hello\n- {show: cat, times: 2}\n- " + step); },
            testing::ThrowsMessage<engine::Error>(testing::AllOf(HasSubstr("unit.yaml:6"), HasSubstr(message))));
    }
}

TEST_F(Directing, RedrawingOnlyWhatChangedLeavesNoTrails) {
    Run(R"(
- {show: cat, times: 2, card: cream, from: left}
- {move: cat, by: [301, 77], hop: true}
- count: cat
- {point: cat.1}
- {hide: cat.2, to: up})");
    // This one draws every frame in turn and so depends on its changed areas being complete.
    // `fresh` has no past and paints all that is visible, so a pixel that was missed makes the two
    // frames differ.
    Compositor running(film.actors);
    for (int frame = 0; frame < film.seconds * 10; ++frame) {
        running.Draw(frame / 10.f);
        if (frame % 11 != 0) continue;
        Compositor fresh(film.actors);
        fresh.Draw(frame / 10.f);
        ASSERT_TRUE(running.Frame() == fresh.Frame()) << "frame " << frame;
    }
    // By the end of the film all changes must be over, so there is nothing left to redraw.
    EXPECT_FALSE(running.Draw(film.seconds));
}

}  // namespace
}  // namespace pack
