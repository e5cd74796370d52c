// The real program in a real window, on a display of its own, against what the driver draws.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <ranges>
#include <thread>

#include "drive/driver.h"
#include "engine/ui/canvas.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;

/// A shell command that runs until it ends, or until this object goes.
class Process {
public:
    explicit Process(const std::string& command) {
        const std::string line = "exec " + command;
        const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
        if (posix_spawnp(&id_, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
            throw Error("cannot start {}", command);
        }
    }
    Process(const Process&) = delete;
    ~Process() {
        if (id_) Stop();
    }

    /// Both say whether it ended well.
    bool Wait() {
        int status = -1;
        waitpid(std::exchange(id_, 0), &status, 0);
        return status == 0;
    }
    bool Stop() {
        kill(id_, SIGTERM);
        return Wait();
    }

private:
    pid_t id_ = 0;
};

bool Soon(const std::function<bool()>& condition) {
    for (const auto end = std::chrono::steady_clock::now() + 30s; !condition(); std::this_thread::sleep_for(50ms)) {
        if (std::chrono::steady_clock::now() > end) return false;
    }
    return true;
}

/// Whether every patch has nearly the same average colour in both: renderers may differ along an edge, no more.
bool LookAlike(const Bitmap& a, const Bitmap& b, int top_rows) {
    constexpr int kPatch = 40, kTolerance = 16;
    for (int top = 0; top < top_rows; top += kPatch) {
        for (int left = 0; left < a.width; left += kPatch) {
            int red = 0, green = 0, blue = 0;
            for (int i = 0; i < kPatch * kPatch; ++i) {
                const int x = left + i % kPatch, y = top + i / kPatch;
                const Pixel p = a.At(x, y), q = b.At(x, y);
                red += p.r - q.r, green += p.g - q.g, blue += p.b - q.b;
            }
            if (std::max({abs(red), abs(green), abs(blue)}) > kTolerance * kPatch * kPatch) return false;
        }
    }
    return true;
}

bool IsOneColour(const Bitmap& screen, const Rect& area) {
    auto at = [&](glm::ivec2 point) { return screen.At(point.x, screen.height - 1 - point.y); };
    for (int y = static_cast<int>(area.min.y); y < area.max.y; ++y) {
        for (int x = static_cast<int>(area.min.x); x < area.max.x; ++x) {
            if (at({x, y}) != at(area.Center())) return false;
        }
    }
    return true;
}

class RealWindow : public testing::TestWithParam<std::string> {
protected:
    RealWindow() {
        WriteFile(folder / "display", "");
        display_.emplace("Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp -noreset > " + folder / "display");
        if (!Soon([&] { return ReadFile(folder / "display").ends_with('\n'); })) throw Error("Xvfb did not start");
    }

    Process Start(const std::string& command) const {
        return Process(fmt::format("env DISPLAY=:{} {}", std::stoi(ReadFile(folder / "display")), command));
    }
    Bitmap Shot() const {
        const std::string file = folder / "screen.png";
        if (!Start("import -silent -window root -quality 10 png24:" + file).Wait()) throw Error("no screenshot");
        return Bitmap::Decode(ReadFile(file), file);
    }

    const TempFolder folder;

private:
    std::optional<Process> display_;
};

TEST_P(RealWindow, ShowsWhatTheDriverDrawsBeforeAndAfterAKey) {
    const auto run = [&](const std::string& scene) {
        return Start(
            fmt::format("LSAN_OPTIONS=suppressions=tests/window_leaks.txt "
                        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none SDL_RENDER_DRIVER={} '{}' --fullscreen "
                        "--scene {} --data {}",
                        GetParam(), LITTLESUMS_PROGRAM, scene, folder / "data"));
    };
    {
        drive::Driver driver({.scene = "StarFlight"});
        driver.Step(2);
        const Bitmap before = driver.Shot();
        driver.Key("ok");
        driver.Step(2);
        const Bitmap lit = driver.Shot();
        ASSERT_FALSE(LookAlike(before, lit, lit.height));

        Process app = run("StarFlight");
        ASSERT_TRUE(Soon([&] { return LookAlike(Shot(), before, before.height); }));
        ASSERT_TRUE(Start("xdotool key Return").Wait());
        EXPECT_TRUE(Soon([&] { return LookAlike(Shot(), lit, lit.height); }));
        EXPECT_TRUE(app.Stop());
    }

    drive::Driver driver({.scene = "TestCard"});
    driver.Step(2);
    const Bitmap card = driver.Shot();
    Process app = run("TestCard");
    ASSERT_TRUE(Soon([&] { return LookAlike(Shot(), card, card.height); }));
    const Rect sliced = ScreenRect(*driver.Node("Canvas/shapes/sliced"));
    EXPECT_TRUE(IsOneColour(Shot(), {sliced.min + 30.f, sliced.max - 30.f})) << "there are seams between the slices";
    EXPECT_TRUE(app.Stop());
}

INSTANTIATE_TEST_SUITE_P(, RealWindow, testing::Values("opengl", "software"), [](auto info) { return info.param; });

using Quitting = RealWindow;

/// However it is asked to quit, the program ends well and says so once, not as an error.
TEST_F(Quitting, IsNoError) {
    const struct {
        const char* way;
        std::string scene;
        std::function<bool(Process&)> quit;
    } kWays[] = {
        {"SIGTERM", "SceneLauncher", [](Process& app) { return app.Stop(); }},
        // Eight, so that one of the three-second windows in which they are counted holds more than three.
        {"Back pressed again and again", "Logo",
         [this](Process& app) {
             return Start("xdotool key --delay 60 Escape Escape Escape Escape Escape Escape Escape Escape").Wait() &&
                    app.Wait();
         }},
    };
    for (const auto& [way, scene, quit] : kWays) {
        SCOPED_TRACE(way);
        drive::Driver driver({.scene = scene});
        if (scene == "Logo") driver.ReachMenu();
        driver.Step(2);
        const Bitmap first = driver.Shot();

        const std::string log = folder / "log";
        Process app = Start(
            fmt::format("LSAN_OPTIONS=suppressions=tests/window_leaks.txt SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none "
                        "SDL_RENDER_DRIVER=software '{}' --fullscreen --scene {} --data {} 2> {}",
                        LITTLESUMS_PROGRAM, scene, folder / "data", log));
        ASSERT_TRUE(Soon([&] { return LookAlike(Shot(), first, first.height); }));
        EXPECT_TRUE(quit(app));
        std::vector<std::string> quits, errors;
        for (const auto& line : std::views::split(ReadFile(log), '\n')) {
            const std::string_view text(line.begin(), line.end());
            if (text.ends_with(" app quit")) quits.emplace_back(text);
            if (text.find(" error ") != std::string_view::npos) errors.emplace_back(text);
        }
        EXPECT_THAT(quits, testing::ElementsAre(testing::HasSubstr("info    app quit")));
        EXPECT_THAT(errors, testing::IsEmpty());
    }
}

using InstalledApp = RealWindow;

TEST_F(InstalledApp, ReachesTheCourseMenuAwayFromTheSources) {
    drive::Driver driver;
    driver.ReachMenu();
    driver.Step(2);
    const Bitmap menu = driver.Shot();

    const std::string prefix = folder / "prefix";
    ASSERT_TRUE(Start(fmt::format("cmake --install '{}' --prefix {} > /dev/null", LITTLESUMS_BUILD, prefix)).Wait());
    Process app =
        Start(fmt::format("env --chdir={0} SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none SDL_RENDER_DRIVER=software "
                          "{0}/bin/littlesums --fullscreen --data data",
                          prefix));
    EXPECT_TRUE(Soon([&] { return LookAlike(Shot(), menu, menu.height); }));
}

}  // namespace
