/*
 * Makes short lessons with the real voice and pictures, and checks them from script to finished
 * video. Some tests need only the constructor, which already rehearses the whole script; the first
 * also encodes, and plays the result with the engine's own decoder. The manual is read by a
 * relative path, so the working directory matters.
 */
#include "pack/video/lesson.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/video/video_stream.h"
#include "pack/picture/pictures.h"
#include "pack/voice/voice.h"

namespace pack {
namespace {

using testing::HasSubstr;

class Lessons : public testing::Test {
protected:
    /// A script that shows `box`, a drawing of its own in the given colour.
    Lesson Make(const std::string& color, const std::string& last_step = "wait: 1") const {
        engine::WriteFile(folder / "box.svg",
                          fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 300">)"
                                      R"(<rect width="300" height="300" fill="{}"/></svg>)",
                                      color));
        const std::string script = "{title: 长(zhang3)大, backdrop: meadow, steps: [{say: 你好}, {show: box, on: 好}, ";
        // The script is a single line, and its file is never written: the path only says where it
        // belongs.
        return {Source::Parse(script + last_step + "]}", folder / "unit.yaml"), pictures, voice};
    }

    const engine::TempFolder folder;
    const Pictures pictures{"."};
    const Voice voice{"content"};
};

TEST_F(Lessons, TheAppPlaysItAndItIsTheSameEveryTime) {
    const Lesson lesson = Make("black");
    const std::string mp4 = lesson.EncodeMp4();
    EXPECT_TRUE(mp4 == lesson.EncodeMp4());
    EXPECT_LT(mp4.find("moov"), mp4.find("mdat")) << "the index must come first";
    // The reading in brackets is not drawn, so only the title's two characters and the caption
    // remain.
    EXPECT_EQ(lesson.Text(), "长大你好");

    engine::WriteFile(folder / "lesson.mp4", mp4);
    engine::VideoStream video(folder / "lesson.mp4");
    const auto brightness_at = [&](double seconds) {
        const engine::VideoFrame* frame = video.FrameAt(seconds, true);
        if (!frame) throw engine::Error(video.Error());
        // The brightness of one pixel, in column 640 of row 300.
        return frame->planes[0][300 * frame->pitches[0] + 640];
    };
    EXPECT_GT(brightness_at(0), 100);
    // Near the end the black box covers that pixel, and black has a brightness of 16 in this
    // format.
    EXPECT_NEAR(brightness_at(video.Duration() - 1), 16, 2);
    EXPECT_EQ(video.Height(), 720);
}

TEST_F(Lessons, TheFingerprintFollowsTheScriptAndItsDrawings) {
    const std::string first = Make("black").Fingerprint();
    EXPECT_EQ(Make("black").Fingerprint(), first);
    // The script is the same here, so only the changed drawing can make the difference.
    EXPECT_NE(Make("red").Fingerprint(), first);
    EXPECT_NE(Make("black", "wait: 2").Fingerprint(), first);
}

TEST_F(Lessons, WhatCannotBeHeardIsRefusedBeforeEncoding) {
    for (const char* step : {"say: hello", "sound: kaboom"}) {
        // Nothing is encoded: the rehearsal in the constructor has to refuse the step.
        EXPECT_THAT([&] { Make("black", step); }, testing::ThrowsMessage<engine::Error>(HasSubstr("unit.yaml:1")));
    }
}

TEST_F(Lessons, AWordIsTimedToItsSyllableHoweverTheNumbersBeforeItAreRead) {
    const Source line = Source::Parse("长(zhang3)大，12+3=15");
    Timing timing;
    voice.Speak(line, timing);
    ASSERT_EQ(timing.syllables.size(), 10);
    // Read aloud there are ten syllables: one for each character, two for 12, one each for + and
    // 3, and two each for = and 15.
    for (const auto& [word, syllable] : {std::pair{"大", 1}, {"12", 2}, {"+", 4}, {"=", 6}, {"15", 8}}) {
        EXPECT_EQ(timing.bytes.at(WordsOf(line).find(word)), timing.syllables[syllable]) << word;
    }
}

TEST_F(Lessons, TheManualsExampleIsAValidScript) {
    const std::string manual = engine::ReadFile("docs/videos.md");
    // Cuts the example out of the manual, from its `video:` line to the fence that closes the
    // block. If that line disappears, substr throws and the test fails.
    const size_t start = manual.find("video:\n");
    const Source unit = Source::Parse(manual.substr(start, manual.find("```", start) - start));
    EXPECT_THAT(Lesson(unit["video"], pictures, voice).Text(), HasSubstr("认识加法"));
}

}  // namespace
}  // namespace pack
