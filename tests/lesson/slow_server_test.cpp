// However slowly the server answers, the app under the driver stands where it would with a quick one: a download costs
// it no simulated time, so that a busy machine gives the same verdict as an idle one.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "drive/driver.h"
#include "engine/engine.h"
#include "engine/scene/world.h"
#include "engine/video/video_player.h"
#include "tests/endurance/unreliable_server.h"

namespace {

using namespace engine;

/// Where the app has got to: its clock, scene and texts, what it has said, and how far its voices and videos have gone.
std::string State(drive::Driver& app) {
    std::string state =
        fmt::format("{:.3f} {} [{}]\n{}\n{}\n", Time::Now(), app.Scene(), fmt::join(app.Location(), " "),
                    fmt::join(app.Texts(), " | "), fmt::join(app.TakeSaid(), " | "));
    for (const Ref<Node>& node : World::Get().Root().Subtree()) {
        if (const Ref<AudioSource> voice = node->Find<AudioSource>(); voice && voice->Playing())
            state += fmt::format("{} voice {:.3f}\n", node->Path(), voice->Position());
        if (const Ref<VideoPlayer> video = node->Find<VideoPlayer>(); video && video->Playing())
            state += fmt::format("{} video {:.3f}\n", node->Path(), video->Position());
    }
    return state;
}

/// The splash, then parts that download a video, a game and the quiz, each played for a while.
std::string Evening(bool slow) {
    UnreliableServer server;
    // A reply a fifth of a second late takes many frames of real time.
    if (slow) server.Spoil(UnreliableServer::kSlow, "", "", 1000);
    drive::Driver app({.server = server.Url(), .seed = 5});
    app.ReachMenu();
    std::string states = State(app);
    for (const auto [unit, part] : {std::pair{2, 0}, {4, 1}, {1, 4}}) {
        app.Open(unit, part);
        states += State(app);
        app.Step(0.5);
        if (app.Dialog()) app.Key("ok");
        app.Step(3);
        states += State(app);
    }
    if (slow) EXPECT_GT(server.Mend(), 10);
    return states;
}

TEST(SlowServer, CostsTheAppNoTime) { EXPECT_EQ(Evening(true), Evening(false)); }

}  // namespace
