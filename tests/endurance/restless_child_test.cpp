// The random player in every part of the course, leaving it at random moments and in every way there is.
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "shell/navigator/navigator.h"
#include "tests/endurance/soak.h"
#include "tests/players/random_player.h"

namespace {

using namespace engine;

class RestlessChild : public testing::TestWithParam<int> {
protected:
    void PlayFor(double seconds) {
        for (const double end = Time::Now() + seconds; Time::Now() < end && InLesson();) child.Act();
    }

    /// Left to chance, few games would get as far as the phone.
    void CallAParent() {
        const Ref<Node> button = Navigator::Get("playmode_double");
        if (!button->Showing() || app.Dialog() || app.Paused()) return;
        button->Get<Button>().Click();
        soak::Tally("calls to play together");
    }

    /// By whichever of its buttons a few presses of the right arrow reach.
    void JumpFromPausePanel() {
        if (!app.Paused()) app.Key("back");
        for (int steps = random.Range(0, 7); steps > 0; --steps) app.Key("right");
        if (app.Paused()) app.Key("ok");
        soak::Tally("jumps from the pause panel");
    }

    /// Up to three times, so that some jumps come while the last is still loading.
    void JumpAbout() {
        for (int jumps = random.Range(1, 4); jumps > 0 && InLesson(); --jumps) {
            if (random.Coin()) {
                JumpFromPausePanel();
            } else {
                app.Key("n");
                soak::Tally("jumps by the N key");
            }
            if (random.Coin()) PlayFor(random.Real(0, 2));
        }
    }

    /// With the remote alone: whatever state a part is in, it must let the child out.
    void QuitToMenu() {
        for (int keys = 0; InLesson(); ++keys) {
            ASSERT_LT(keys, 40) << "no way out of " << app.Scene();
            app.AwaitScene();
            app.Key(!app.Paused() ? "back" : app.Focus() == Navigator::Get("setting_quit") ? "ok" : "right");
        }
        app.AwaitScene();
        ASSERT_EQ(app.Scene(), "RootScene");
    }

    /// Textures are left out: which are held depends on the card in focus.
    std::string Alive() const {
        const drive::Stats count = app.Count();
        return fmt::format("{} nodes, {} tasks, {} tweens", count.nodes, count.tasks, count.tweens);
    }

    bool InLesson() const { return !app.Location().empty(); }

    const int unit = GetParam() - 1;
    const uint64_t seed = 1000 * soak::Seed() + unit;
    Random random{~seed};
    drive::Driver app{{.seed = seed}};
    players::RandomPlayer child{app, seed};
};

TEST_P(RestlessChild, LeavesNothingBehindInAnyPartOfTheUnit) {
    const std::vector<std::string> parts = app.Course().at(unit);
    app.Step(5);
    const std::string at_first = Alive();
    const float longest_play = soak::IsLong() ? 40 : 8;

    for (int part = 0; part < std::ssize(parts); ++part) {
        SCOPED_TRACE(fmt::format("{}, seed {}", parts[part], soak::Seed()));
        app.Open(unit, part);
        PlayFor(random.Real(0, longest_play));
        if (random.Coin()) CallAParent();
        PlayFor(random.Real(0, longest_play));
        JumpAbout();
        ASSERT_NO_FATAL_FAILURE(QuitToMenu());

        app.StepUntil([&] { return Alive() == at_first; }, 10);
        ASSERT_EQ(Alive(), at_first);
        ASSERT_THAT(TakeFaults(), testing::IsEmpty());
        soak::Tally("parts played, each with a return to the menu");
    }
    soak::Tally("simulated minutes of play", Time::Now() / 60);
}

INSTANTIATE_TEST_SUITE_P(Endurance, RestlessChild, testing::Range(1, 22), testing::PrintToStringParamName());

}  // namespace
