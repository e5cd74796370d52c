// The pause panel and the rest reminder hold the lesson behind them: whatever was under way goes on from where it was.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>

#include "drive/driver.h"
#include "engine/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/prefs.h"
#include "engine/video/video_player.h"
#include "shell/overlay/menu_manager.h"
#include "shell/overlay/watchers.h"

namespace {

using namespace engine;

/// What shows the lesson: every node on the scene's time, where it stands and what it says, and how far its sounds
/// and videos have gone.
std::string Lesson() {
    std::string lesson;
    for (const Ref<Node>& node : World::Get().Root().Subtree()) {
        if (!node || node.Get() == &World::Get().Root() || !node->OnSceneTime() || !node->Showing()) continue;
        const Vec2 at = node->WorldPosition() + node->pose.offset;
        lesson += fmt::format("{} {:.2f} {:.2f} {:.2f}", node->Path(), at.x, at.y, node->alpha * node->pose.alpha);
        if (const Ref<Text> text = node->Find<Text>()) lesson += " \"" + text->text + "\"";
        if (const Ref<AudioSource> voice = node->Find<AudioSource>(); voice && voice->Playing())
            lesson += fmt::format(" voice {:.3f}", voice->Position());
        if (const Ref<VideoPlayer> video = node->Find<VideoPlayer>(); video && video->Playing())
            lesson += fmt::format(" video {:.3f}", video->Position());
        lesson += "\n";
    }
    return lesson;
}

struct Moment {
    const char* what;
    uint64_t seed;
    int unit, part;
    /// Brings the part to the moment, from its start.
    std::function<void(drive::Driver&)> reach;
    /// That it is the moment.
    std::function<bool(drive::Driver&)> under_way;
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.what; }

void Confirm(drive::Driver& app) {
    app.Step(0.5);
    app.Key("ok");
}

bool Speaks() { return Lesson().find(" voice ") != std::string::npos; }

const Moment kMoments[] = {
    {"the lesson video", 5, 2, 0, [](drive::Driver& app) { app.Step(20); },
     [](drive::Driver&) { return Lesson().find(" video ") != std::string::npos; }},
    // The dishes ride to the stop, wait a second there, and then the question is asked.
    {"a tween", 5, 2, 2, [](drive::Driver& app) { Confirm(app), app.Step(1); },
     [](drive::Driver&) { return Tweens::Count() > 0; }},
    {"a game's wait", 5, 2, 2, [](drive::Driver& app) { Confirm(app), app.Step(2.6); },
     [](drive::Driver&) { return Tweens::Count() == 0 && !Speaks(); }},
    {"a voice line", 5, 2, 2, [](drive::Driver& app) { Confirm(app), app.Step(4.2); },
     [](drive::Driver&) { return Speaks(); }},
    {"the quiz's feedback", 5, 1, 4,
     [](drive::Driver& app) {
         app.StepUntil([&] { return app.Focus() != nullptr; });
         app.Key("ok");
         app.Step(0.3);
     },
     [](drive::Driver& app) { return !app.Focus() && std::ranges::count(app.Texts(), "1") == 1; }},
    {"the pairing prompt", 3, 17, 2,
     [](drive::Driver& app) {
         Confirm(app);
         app.StepUntil([&] { return app.Focus() != nullptr; });
         const Ref<Node> together = app.Node("MenuCanvas/playmode/double");
         for (int step = 0; step < 10 && app.Focus() != together; ++step) app.Key("right");
         app.Key("ok");
         app.Step(12);
     },
     [](drive::Driver& app) { return app.Node("MenuCanvas/playmode/QRCodePanel")->Showing(); }},
};

class PanelHold : public testing::TestWithParam<Moment> {
protected:
    /// The app at the moment, with what it has said since the part opened.
    struct Run {
        explicit Run(const Moment& moment) : app({.seed = moment.seed}) {
            app.ReachMenu();
            app.Open(moment.unit, moment.part);
            app.TakeSaid();
            moment.reach(app);
            EXPECT_TRUE(moment.under_way(app)) << moment.what;
            Listen();
        }
        void Listen() {
            const std::vector<std::string> heard = app.TakeSaid();
            said.insert(said.end(), heard.begin(), heard.end());
        }
        /// Everything that tells where the lesson has got to.
        std::string State() {
            Listen();
            return fmt::format("{}\n{}\n{}", fmt::join(said, " | "), fmt::join(app.Texts(), " | "), Lesson());
        }

        drive::Driver app;
        std::vector<std::string> said;
    };

    /// Holds the lesson for half a minute behind a panel, and checks that nothing of it moves meanwhile.
    static void Hold(Run& run, const std::function<void()>& open, const std::function<void()>& close) {
        run.Listen();
        open();
        run.app.TakeSaid();  // the panel's own words
        // The lesson is held at once; the pointer takes a moment to reach the panel.
        run.app.Step(1);
        const std::string held = Lesson();
        for (const Ref<Button>& button : FindAll<Button>()) {
            const bool ring = button->hover_look && button->hover_look->Active();
            EXPECT_FALSE(ring && button->OnSceneTime())
                << button->Self()->Path() << " shows the focus behind the panel";
        }
        int awake = 0;
        for (int frame = 0; frame < 30 * 60; ++frame) {
            run.app.Frames(1);
            awake += Time::UntilWake() < 1.5 * drive::Driver::kFrame;
        }
        EXPECT_LT(awake, 60) << "a held lesson lets the loop sleep";
        EXPECT_THAT(run.app.TakeSaid(), testing::IsEmpty()) << "nothing speaks behind a panel";
        EXPECT_EQ(Lesson(), held);
        close();
    }

    static constexpr double kAfter = 6;
};

TEST_P(PanelHold, ThePausePanelHoldsTheLessonAndItGoesOnWhereItWas) {
    std::string held;
    {
        Run paused(GetParam());
        Hold(
            paused,
            [&] {
                paused.app.Key("back");
                EXPECT_TRUE(paused.app.Paused());
            },
            [&] {
                paused.app.Key("back");
                EXPECT_FALSE(paused.app.Paused());
            });
        paused.app.Step(kAfter);
        held = paused.State();
    }
    // The two presses of Back let the lesson run for the length of one.
    Run straight(GetParam());
    straight.app.Frames(6);
    straight.app.Step(kAfter);
    EXPECT_EQ(held, straight.State());
}

TEST_P(PanelHold, TheRestReminderHoldsTheLessonAndItGoesOnWhereItWas) {
    std::string held;
    {
        Run reminded(GetParam());
        const Ref<Node> reminder = reminded.app.Node("MenuCanvas/timelimit");
        const RootScene::MenuManager& menu = reminded.app.Node("MenuCanvas")->Get<RootScene::MenuManager>();
        Hold(
            reminded,
            [&] {
                // As when its minutes are up.
                reminder->Show();
                menu.mih->AttachOrTopNavi(reminder->Find<input::ICursorNavi>());
            },
            [&] { reminded.app.Node("MenuCanvas")->Get<RootScene::RestReminder>().ResetTimeLimit(); });
        reminded.app.Step(kAfter);
        held = reminded.State();
    }
    Run straight(GetParam());
    straight.app.Step(kAfter);
    EXPECT_EQ(held, straight.State());
}

TEST(RestReminder, ComingUpInTheVideoHoldsItUntilDismissed) {
    const TempFolder tv;
    {
        drive::Driver first({.data = tv.Path()});
        Prefs::SetInt("tr", 1);
    }
    drive::Driver app({.data = tv.Path(), .seed = 5});
    app.ReachMenu();
    // One minute counts in a game; the reminder comes at the end of the next, in the video.
    app.Open(2, 1);
    app.Step(100 - Time::Now());
    app.Open(2, 0);
    const Ref<Node> reminder = app.Node("MenuCanvas/timelimit");
    const VideoPlayer& video = app.Node("Host")->Get<VideoPlayer>();
    ASSERT_TRUE(app.StepUntil([&] { return reminder->Active(); }, 60));
    const double shown_at = video.Position();
    EXPECT_GT(shown_at, 5);
    app.TakeSaid();

    app.Step(120);
    EXPECT_EQ(app.Scene(), "VideoPart");
    EXPECT_EQ(video.Position(), shown_at);
    EXPECT_THAT(app.TakeSaid(), testing::IsEmpty());
    EXPECT_EQ(app.Focus(), app.Node("MenuCanvas/timelimit/ok"));

    app.Key("ok");
    EXPECT_FALSE(reminder->Active());
    app.Step(2);
    EXPECT_NEAR(video.Position(), shown_at + 2.05, 0.06);
}

INSTANTIATE_TEST_SUITE_P(Moments, PanelHold, testing::ValuesIn(kMoments), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
