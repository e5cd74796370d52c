/*
 * Drives the whole app from inside its process and times it by the real clock. The driver runs
 * each frame through its run_frame hook, which normally leads to WindowLoop, so frames are paced
 * and shown as for a user. PlayGame swaps in a hook of its own that runs frames unpaced and shows
 * few of them, then puts the usual one back. Passes add to loads, frames and memory under the
 * scene's name, one load and one frame figure for each visit.
 */
#include "bench/windowed_app.h"

#include <future>
#include <thread>

#include "engine/engine.h"
#include "engine/net/http.h"
#include "engine/scene/world.h"
#include "input/phone/embedded_web_server.h"
#include "shell/navigator/navigator.h"
#include "shell/startup/logo.h"
#include "tests/players/random_player.h"

namespace bench {

using namespace engine;
using littlesums::App;
using littlesums::RealTime;

namespace {

// The first is engine time, the second real time.
constexpr double kPlaySeconds = 15, kStillSeconds = 5;
// Often enough for a game's pictures to become textures, and seldom enough to get through the course.
constexpr int kRasteriseEvery = 240;
constexpr int kTaps = 200;

bool InGame() { return RootScene::KindOf(Navigator::scenename()) == RootScene::SceneKind::GAMEPART; }

}  // namespace

WindowedApp::WindowedApp(const std::string& data) : app_({.data = data}) { UseRealTime(); }

void WindowedApp::UseRealTime() {
    app_.run_frame = [this](App& app) { loop_.Frame(app); };
}

double WindowedApp::LogoToMenu() {
    const Ref<Node> logo = FindFirst<RootScene::Logo>()->anim;
    double ended = 0;
    while (logo) {
        // Set before each frame, so it ends up as the start of the frame in which the logo's node
        // went; that frame is part of the figure.
        ended = RealTime();
        app_.Frames(1);
    }
    app_.ReachMenu();
    return RealTime() - ended;
}

double WindowedApp::TimeLoad(const std::function<void()>& jump) {
    // Runs before the clock starts, so that its work is not charged to the load.
    app_.Frames(1);
    const double start = RealTime();
    jump();
    if (!app_.StepUntil([&] { return !Navigator::IsLoading() && !app_.Loading(); }))
        throw Error("{} does not load", Navigator::scenename());
    return RealTime() - start;
}

void WindowedApp::PassThroughCourse(int units) {
    const auto course = app_.Course();
    for (int unit = 0; unit < std::min<int>(units, course.size()); ++unit) {
        for (int part = 0; part < std::ssize(course[unit]); ++part) {
            // The same name comes up in every pass, which gathers the passes into one series.
            // Units count from 1 here.
            const std::string name = fmt::format("{} of unit {}", course[unit][part], unit + 1);
            loads[name].push_back(TimeLoad([&] { RootScene::EnterUnit(unit, part); }));
            if (InGame()) PlayGame();
        }
        // Used for its waiting; the time it returns is dropped.
        TimeLoad([] { Navigator::JumpToScene("RootScene", true); });
    }
}

void WindowedApp::PlayGame() {
    const std::string game = app_.Scene();
    auto playing = [&] { return app_.Scene() == game && !Navigator::IsLoading(); };
    // Not kept, or the benchmark itself would grow with every pass.
    std::vector<double> work;
    // Each call moves the engine by one fixed step, however long it really took. The hook refers
    // to locals of this method, so it must be replaced before the method returns.
    app_.run_frame = [&](App& app) {
        const double start = RealTime();
        DrawList list;
        app.Frame(drive::Driver::kFrame, [&] { list = DrawWorld(); });
        // Frames that leave the game or load the next scene are not the game's own work.
        if (!playing()) return;
        work.push_back(RealTime() - start);
        if (Time::Frame() % kRasteriseEvery != 0) return;
        loop_.window.Show(std::move(list));
        memory[game].push_back(ResidentMiB());
    };
    players::RandomPlayer child(app_, Time::Frame());
    for (const double end = Time::Now() + kPlaySeconds; playing() && Time::Now() < end;) child.Act();
    frames[game].push_back(Percentile(work, 0.99));
    UseRealTime();
}

double WindowedApp::StillScreenLoad() {
    // Lets the loop settle before the clocks are read: WindowLoop rests only after half a second
    // with nothing drawn.
    app_.Step(3);
    const double start = RealTime(), cpu = CpuSeconds();
    app_.StepUntil([&] { return RealTime() > start + kStillSeconds; });
    // 0.025 CPU seconds over 5 real ones give 0.005, printed as 0.50%.
    return (CpuSeconds() - cpu) / (RealTime() - start);
}

void WindowedApp::OpenGameWithPhone() {
    const auto course = app_.Course();
    for (int unit = 0; unit < std::ssize(course); ++unit) {
        for (int part = 0; part < std::ssize(course[unit]); ++part) {
            app_.Open(unit, part);
            if (!InGame()) continue;
            app_.Key("ok");
            if (app_.Phone()) return;
        }
    }
    throw Error("no game listens to the phone");
}

std::vector<double> WindowedApp::PhoneTaps() {
    OpenGameWithPhone();
    // Each tap's op is the time at which it was sent.
    std::vector<double> delays;
    const Ref<Component> listener = Node::Create("listener")->Add<Component>();
    for (const auto& server : input::EmbeddedWebServer::All()) {
        // Sender and handler share one process and one steady clock, so the difference is the true
        // delay.
        server->_simple_handler.Add(listener, [&](const auto& op) { delays.push_back(RealTime() - std::stod(*op)); });
    }
    BlockingHttp http;
    // Sends from a second thread, because this one must go on running the frames that handle the
    // taps. The address is copied before the thread starts, and the future's destructor waits for
    // the thread, so http outlives its use.
    const auto phone = std::async(std::launch::async, [&http, address = *app_.Phone()] {
        Random random(1);
        for (int tap = 0; tap < kTaps; ++tap) {
            // Uneven gaps of up to 40 ms let taps fall at different points of a 16.7 ms frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(0, 40)));
            http.Send({.url = fmt::format("{}push?op={}", address, RealTime()), .timeout = 1});
        }
    });
    app_.StepUntil([&] { return delays.size() == kTaps; });
    listener->DestroyNow();
    if (delays.size() != kTaps) throw Error("only {} of {} taps have arrived", delays.size(), kTaps);
    return delays;
}

}  // namespace bench
