/*
 * Runs whole scenes through loading, copying, damage and destruction. The tests pack a sample
 * scene into an archive in memory, open it as a bundle, ask for the scene by name and let frames
 * pass, since loads move only with the frame loop. The last test goes the other way and tears down
 * a scene while its timers, sound, request and click are still under way.
 */
#include "engine/scene/scenes.h"

#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/async/scheduler.h"
#include "engine/audio/testing/media.h"
#include "engine/net/http.h"
#include "engine/net/testing/web_server.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/sample_scene.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

using namespace testing;

class ScenesTest : public EngineTest {
protected:
    void Open(const std::map<std::string, std::string>& entries = SampleScene()) {
        bundle_ = Bundle::FromBytes(MakeArchive(entries), "sample.ab");
    }
    static Ref<Node> Find(std::string_view path) { return World::Get().Root().FindChild(path); }

private:
    // Kept for the length of the test, since a scene is looked up among the open bundles.
    std::shared_ptr<Bundle> bundle_;
};

TEST_F(ScenesTest, AHeldSceneComesOnlyWhenReleasedAndSparesWhatIsKept) {
    Open();
    canvas->KeepAcrossScenes();
    const SceneLoad load = Scenes::LoadAsync("Sample");
    load.HoldActivation(true);
    RunFor(1);
    EXPECT_EQ(load.Progress(), 0.9f);
    // The old scene's owner is still there: nothing is cleared while activation is held, however
    // far the load has come.
    EXPECT_TRUE(owner);

    load.HoldActivation(false);
    // One frame is enough, because the file was read during the hold and only the clearing and
    // building remain.
    RunFrames(1);
    EXPECT_TRUE(load.Done());
    EXPECT_EQ(Scenes::ActiveName(), "Sample");
    EXPECT_FALSE(owner);
    EXPECT_TRUE(canvas);
}

TEST_F(ScenesTest, ACopyPointsIntoItselfAndOutIntoItsScene) {
    Open();
    Scenes::Load("Sample");
    RunFrames(1);
    const Ref<Node> copy = Find("Stage/button")->Copy(Find("Stage"));
    // The ring lies inside the copied button, so the reference must lead to the copy's own ring
    // and not to the original's.
    EXPECT_EQ(copy->Get<Button>().hover_look, copy->Child("ring"));
    EXPECT_THAT(copy->Get<Image>().picture->Size(), IsAt(4, 2));
    copy->Get<Button>().Click();
    // The lamp lies outside the copied button, so a click on the copy must reach the scene's one
    // lamp.
    EXPECT_TRUE(Find("Stage/lamp")->Get<Toggle>().on);
}

TEST_F(ScenesTest, DamageIsReportedOnceWithItsName) {
    struct Damage {
        std::string entry, good, bad, named;
    };
    // In each row the first `good` text of an entry becomes `bad`, and `named` is what the report
    // must contain. In the second row the scene itself is renamed, so the file is sound but a
    // request for "Sample" finds nothing.
    for (const Damage& damage : std::vector<Damage>{
             {"scene.json", "\"nodes\":", "nodes", "sample.ab"},
             {"scene.json", "Sample", "Other", "no scene named Sample"},
             {"scene.json", "engine.Toggle", "Gone", "sample.ab: Stage/lamp: unknown component Gone"},
             {"scene.json", "\"picture\": 0", "\"picture\": 7", "sample.ab: Stage/button: engine.Image"},
             {"scene.json", "[4, 0]", "[99, 0]", "sample.ab: Stage/button: engine.Button"},
             // A whole number that a cast could not give: undefined out of range, and silently cut short in it.
             {"scene.json", "\"property\": 1", "\"property\": 1e44", "sample.ab: Stage/lamp: engine.Animator"},
             {"scene.json", "\"property\": 1", "\"property\": 1.5", "sample.ab: Stage/lamp: engine.Animator"},
             {"scene.json", "\"picture\": 0", "\"picture\": -1", "sample.ab: Stage/button: engine.Image"},
             {"scene.json", "\"sounds\": []", "\"sounds\": [\"dot.png\"]", "dot.png"},
             {"dot.png", "PNG", "GIF", "dot"},
             {"dot.png", "IDAT", "JUNK", "dot"},
         }) {
        auto entries = SampleScene();
        std::string& entry = entries[damage.entry];
        entry.replace(entry.find(damage.good), damage.good.size(), damage.bad);
        // Opening is inside the guard too, so damage counts as a fault whichever step meets it,
        // from the archive to the drawing.
        Guard([&] {
            Open(entries);
            Scenes::Load("Sample");
            // A second frame and a drawing give a fault the chance to be reported again, which the
            // single matcher below would refuse.
            RunFrames(2);
            Rasterize(DrawWorld());
        });
        EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr(damage.named))) << damage.bad;
    }
}

TEST_F(ScenesTest, ASceneDestroyedInTheMiddleOfEverythingCallsNothingAndKeepsNothing) {
    // The server answers only once `may_answer` is set, so the request is sure to be in flight
    // when the scene goes.
    std::atomic<bool> asked = false, may_answer = false;
    const TestWebServer server([&](const auto&, auto&) {
        asked = true;
        Eventually([&] { return may_answer.load(); });
    });
    const SoundRecorder speakers;
    const int pictures = Picture::Count();
    const auto node = Square("button");
    node->Add<Image>().picture = Picture::FromBitmap(Bitmap(2, 2), "face");
    ClipPtr clip = Clip::FromMp3(MakeMedia("-f lavfi -i sine=d=30", "tone.mp3"), "tone");
    const std::weak_ptr<Clip> clip_left = clip;

    owner->After(1, Note("wait"));
    owner->Play(MoveTo(node, Vec2(1, 1), 1).Then(Note("tween")));
    owner->Run([&]() -> Task<> {
        // The clip is moved in, so the test keeps only a weak pointer and can see whether anything
        // still holds the sound at the end.
        co_await node->Add<AudioSource>().PlayToEnd(std::move(clip));
        Note("sound")();
    });
    owner->Run([&]() -> Task<> {
        const HttpRequest request({.url = server.Url()});
        co_await Until([&] { return request.Done(); });
        Note("reply")();
    });
    Button& button = node->Add<Button>();
    // The listener clears the scene that owns its own button, then reads its capture. Forty
    // characters are more than common strings store in place, so the text lies on the heap and a
    // closure freed too early would show. `substr(39)` leaves the one "x" expected below.
    button.on_click.Add(button, [this, last_words = std::string(40, 'x')] {
        World::Get().ClearScene();
        Note(last_words.substr(39))();
    });
    button.on_click.Add(button, Note("second listener"));
    // Waits until the request has reached the server, so that the click interrupts a real
    // exchange.
    ASSERT_TRUE(Eventually([&] { return Http::Poll(), asked.load(); }));
    ASSERT_GT(Peak(speakers.Listen(0.05f)), 0);

    ClickAt({0, 0});
    may_answer = true;
    EXPECT_FALSE(Http::Busy());
    EXPECT_EQ(Peak(speakers.Listen(0.05f)), 0);
    // Longer than the 30-second clip and the one-second timer and tween, so whatever had survived
    // would have left its note by now.
    RunFor(31);
    // Only the running listener finishes; the second one, on the same button, is not called.
    EXPECT_EQ(TakeNotes(), "x");
    EXPECT_EQ(Scheduler::Count() + Tweens::Count(), 0);
    EXPECT_EQ(Picture::Count(), pictures);
    EXPECT_TRUE(clip_left.expired());
}

}  // namespace
}  // namespace engine
