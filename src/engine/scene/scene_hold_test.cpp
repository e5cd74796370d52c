/*
 * Checks what stops and what runs on while a panel holds the scene, first for timers, tweens,
 * animation and voices together, then for sound alone. The fixture puts four kept nodes beside the
 * scene: one on scene time, one on app time and two panels that hold while shown. Both tests let
 * part of an action pass, hold the scene, run the app's clock on, then release and look for the
 * action to resume where it stopped.
 */
#include "engine/scene/scene_hold.h"

#include "engine/audio/testing/media.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class SceneHoldTest : public EngineTest {
protected:
    SceneHoldTest() {
        shown->KeepAcrossScenes();
        shown->FollowSceneTime();
        kept->KeepAcrossScenes();
        // Hidden before the component is added, so no hold is on when a test begins.
        for (const Ref<Node>& panel : {panel, reminder}) {
            panel->KeepAcrossScenes();
            panel->Hide();
            panel->Add<SceneHold>();
        }
    }

    // At the top, beside the scene. The first stands for what shows the scene from outside it, as a dialog does.
    const Ref<Node> shown = Node::Create("shown"), kept = Node::Create("kept"), panel = Node::Create("panel"),
                    reminder = Node::Create("reminder");
    const ClipPtr line = Clip::FromMp3(MakeMedia("-f lavfi -i sine=d=2 -metadata title=hello", "a.mp3"), "line");
};

TEST_F(SceneHoldTest, APanelHoldsTheScenesTimeAndWhatShowsItButNotTheApps) {
    const Ref<Node> mover = Square("mover"), dancer = Square("dancer");
    Component& lesson = shown->Add<Component>();
    Component& app = kept->Add<Component>();
    owner->After(1, Note("scene"));
    lesson.After(1, Note("shown"));
    app.After(1, Note("app"));
    owner->Play(MoveLocalXTo(mover, 100, 1).With(Ease::Linear));
    Animator& animator = dancer->Add<Animator>();
    animator.states = {
        {"idle", {.tracks = {{.property = Property::X, .keys = {{0, 0}, {1, 100}}, .linear = true}}, .loop = true}}};
    dancer->Reshow();
    AudioSource& voice = shown->Add<AudioSource>();
    voice.Play(line);
    RunFor(0.5);

    panel->Show();
    // Begun while the scene is already held, so not even its first note may appear until the
    // release.
    owner->Run([this]() -> Task<> {
        Note("started")();
        co_await NextFrame();
        Note("went on")();
    });
    RunFor(2);
    // Shown before the other panel hides: the count goes 1, 2, 1 and never reaches 0, so the scene
    // stays held across the change.
    reminder->Show();
    panel->Hide();
    RunFor(3);
    EXPECT_EQ(TakeNotes(), "app");
    EXPECT_THAT(mover->position, IsAt(50, 0));
    EXPECT_NEAR(dancer->pose.offset.x, 50, 0.01);
    EXPECT_NEAR(voice.Position(), 0.5, 1e-3);
    EXPECT_TRUE(voice.Playing());
    EXPECT_GT(Time::UntilWake(), 1) << "a held scene lets the loop sleep";
    // The two holds cover 2 + 3 = 5 seconds, by which scene time now lags behind the app's.
    EXPECT_NEAR(Time::Now() - Time::SceneNow(), 5, 1e-6);

    reminder->Hide();
    RunFor(0.1);
    EXPECT_EQ(TakeNotes(), "started went on");
    // Half a second before the hold and 0.1 after it make 0.6 of a linear one-second move to 100.
    EXPECT_THAT(mover->position, IsAt(60, 0));
    EXPECT_NEAR(dancer->pose.offset.x, 60, 0.01);
    EXPECT_NEAR(voice.Position(), 0.6, 1e-3);
    RunFor(0.4);
    EXPECT_EQ(TakeNotes(), "scene shown");
    EXPECT_THAT(mover->position, IsAt(100, 0));
}

TEST_F(SceneHoldTest, AHeldVoiceFallsSilentStartsNothingAndIsHeardAgainAfter) {
    const SoundRecorder speaker;
    AudioSource& voice = Square("speaker")->Add<AudioSource>();
    std::vector<std::string> said;
    AudioSource::Spoke().Add(owner, [&](std::string words) { said.push_back(words); });
    voice.Play(line);
    RunFor(0.2);
    EXPECT_GT(Peak(speaker.Listen(0.1f)), 0.1);

    panel->Show();
    RunFor(0.2);
    EXPECT_EQ(Peak(speaker.Listen(0.1f)), 0);
    voice.PlayOneShot(Clip::FromMp3(MakeMedia("-f lavfi -i sine=f=660:d=1 -metadata title=shot", "b.mp3"), "shot"));
    voice.Pause();
    voice.Resume();
    RunFor(0.2);
    EXPECT_EQ(Peak(speaker.Listen(0.1f)), 0);
    EXPECT_THAT(said, testing::ElementsAre("hello"));

    panel->Hide();
    RunFor(0.2);
    EXPECT_GT(Peak(speaker.Listen(0.1f)), 0.1);
    EXPECT_THAT(said, testing::ElementsAre("hello", "shot")) << "the shot begins once the hold ends";
    // 0.2 seconds before the hold and 0.2 after it; the 0.4 held seconds add nothing.
    EXPECT_NEAR(voice.Position(), 0.4, 1e-3);
}

}  // namespace
}  // namespace engine
