/*
 * Checks that a source's position, end and spoken words follow the engine's time, using a real
 * one-second clip.
 */
#include "engine/audio/testing/media.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class AudioSourceTest : public EngineTest {
protected:
    const ClipPtr line = Clip::FromMp3(MakeMedia("-f lavfi -i sine=d=1 -metadata title=hello", "a.mp3"), "line");
    AudioSource& source = Square("speaker")->Add<AudioSource>();
};

// The sound starts at 0.5 and is paused at 0.8, 0.3 seconds in; 0.6 more after the pause make 0.9,
// and another 0.2 take it past its end.
TEST_F(AudioSourceTest, FollowsTheEnginesClockThroughADelayAndAPause) {
    AudioSource::Spoke().Add(owner, [&](std::string words) { Note(words)(); });
    source.clip = line;
    source.PlayDelayed(0.5f);
    RunFor(0.4);
    EXPECT_TRUE(source.Playing());
    EXPECT_EQ(TakeNotes(), "");
    RunFor(0.4);
    source.Pause();
    RunFor(5);
    EXPECT_FALSE(source.Playing());
    source.Resume();
    RunFor(0.6);
    EXPECT_NEAR(source.Position(), 0.9, 1e-3);
    RunFor(0.2);
    EXPECT_FALSE(source.Playing());
    EXPECT_EQ(TakeNotes(), "hello");
}

TEST_F(AudioSourceTest, ALoopGoesOnUntilItsNodeIsHidden) {
    source.loop = true;
    source.Play(line);
    RunFor(2.5);
    EXPECT_NEAR(source.Position(), 0.5, 0.01);
    // Hiding clears the voices, and Begin then refuses the one-shot.
    source.Self()->Hide();
    source.PlayOneShot(line);
    EXPECT_FALSE(source.Playing());
}

}  // namespace
}  // namespace engine
