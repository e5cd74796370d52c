// littlesums-bench: measures the app against its targets and prints a table. scripts/bench gives it a display.
#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>

#include "bench/windowed_app.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "tests/players/random_player.h"

namespace {

using namespace bench;
using littlesums::RealTime;

// Odd, so that the median is a launch that was really measured: fraction 0.5 of five sorted values
// is index 2.
constexpr int kLaunches = 5;
constexpr double kDriveSeconds = 30;

// Flushed row by row, so that each figure is seen as soon as it is known, even when the output
// goes to a pipe.
void PrintRow(std::string_view figure, std::string_view target, const std::string& measured) {
    fmt::print("| {:<58} | {:<13} | {:<44} |\n", figure, target, measured);
    std::fflush(stdout);
}

/// Seconds from starting the real program until it logs its first frame.
double Launch(const std::string& data) {
    // The program is looked for beside the benchmark's own binary, whatever the working folder is.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("littlesums");
    const double start = RealTime();
    // The shell prints its process id and then becomes the program through exec, so that id is the
    // program's own and SIGTERM reaches it. The awaited line is logged at debug level, hence
    // --verbose.
    const std::string command =
        fmt::format("echo $$; exec '{}' --fullscreen --verbose --data '{}' 2>&1", program, data);
    // Every way out of this function runs pclose, which waits for the program to end, so two
    // launches do not overlap.
    const std::unique_ptr<FILE, int (*)(FILE*)> log(popen(command.c_str(), "r"), pclose);
    pid_t id = 0;
    if (!log || std::fscanf(log.get(), "%d", &id) != 1) throw engine::Error("cannot start {}", program);
    for (char line[1000]; std::fgets(line, sizeof line, log.get());) {
        // Must match the text that WindowLoop::Show logs, word for word.
        if (!std::strstr(line, "the first frame is on the screen")) continue;
        const double seconds = RealTime() - start;
        kill(id, SIGTERM);
        return seconds;
    }
    throw engine::Error("{} has ended without drawing a frame", program);
}

/// Simulated seconds to a real one, with the random player in every part.
double DriverSpeed(const std::string& data, int units) {
    // Taken before the driver is made, so building the app counts too. 6000 engine seconds in 30
    // real ones give 200.
    const double start = RealTime();
    drive::Driver app({.data = data});
    players::RandomPlayer child(app, 1);
    const auto course = app.Course();
    for (int unit = 0; unit < std::min<int>(units, course.size()); ++unit) {
        for (int part = 0; part < std::ssize(course[unit]); ++part) {
            app.Open(unit, part);
            // Engine time, not real time: a part is left after 30 simulated seconds, or earlier if
            // the player has moved elsewhere.
            const double end = engine::Time::Now() + kDriveSeconds;
            while (app.Location() == std::vector{unit, part} && engine::Time::Now() < end) child.Act();
        }
    }
    return engine::Time::Now() / (RealTime() - start);
}

// The order matters: the logo plays only at the start, and the still screen is the menu that
// LogoToMenu has reached. The app ends with this function, before DriverSpeed makes another.
void MeasureInWindow(const std::string& data, int units) {
    WindowedApp app(data);
    PrintRow("end of the logo clip to a usable course menu", "0.1 s", fmt::format("{:.3f} s", app.LogoToMenu()));
    PrintRow("CPU on a still screen", "0.5%", fmt::format("{:.2f}%", 100 * app.StillScreenLoad()));

    app.PassThroughCourse(units);
    // The first pass fills what is loaded once and kept; growth after it is what the last two
    // passes add. 100 MiB and then 104 print as +4.0%.
    const double after_one = ResidentMiB();
    app.PassThroughCourse(units);
    app.PassThroughCourse(units);
    const double after_three = ResidentMiB();

    // With three passes, 0.5 picks the middle value of each scene, so one slow pass does not
    // count; 1 picks the largest.
    const Finding load = Worst(app.loads, 0.5), frame = Worst(app.frames, 0.5), memory = Worst(app.memory, 1);
    PrintRow("one part to the next, slowest part", "0.1 s", fmt::format("{:.3f} s ({})", load.value, load.where));
    PrintRow("own work in a frame, 99th percentile, busiest game", "1 ms",
             fmt::format("{:.2f} ms ({})", 1000 * frame.value, frame.where));
    PrintRow("resident memory in any game (software, OpenGL)", "120, 200 MiB",
             fmt::format("{:.0f} MiB ({})", memory.value, memory.where));
    PrintRow("memory after three passes, against after one", "5%",
             fmt::format("{:+.1f}% ({:.0f} MiB)", 100 * (after_three / after_one - 1), after_three));
    PrintRow("phone tap to the game's handler, 99th percentile", "2 frames",
             fmt::format("{:.1f} frames", Percentile(app.PhoneTaps(), 0.99) / littlesums::WindowLoop::kFrame));
}

}  // namespace

int main(int argc, char** argv) try {
    int units = std::numeric_limits<int>::max();
    CLI::App cli("Measures the speed and size of Little Sums, with its content cached. Run it through scripts/bench.");
    cli.add_option("--units", units, "Only the first units of the course")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    engine::Log::SetLevel(engine::Log::Level::Error);
    const engine::TempFolder data;
    PrintRow("figure", "target", "measured");
    PrintRow("---", "---", "---");

    // The driver is a temporary, so its app is gone at the semicolon, before the launched programs
    // open the same folder.
    drive::Driver({.data = data.Path()}).ReachMenu();  // fills the cache
    std::vector<double> launches;
    for (int i = 0; i < kLaunches; ++i) launches.push_back(Launch(data.Path()));
    PrintRow("launch to first drawn frame", "0.3 s", fmt::format("{:.3f} s", Percentile(launches, 0.5)));

    MeasureInWindow(data.Path(), units);
    PrintRow("the driver against real time", "200 times", fmt::format("{:.0f} times", DriverSpeed(data.Path(), units)));
} catch (const std::exception& error) {
    engine::Log::Error("{}", error.what());
    return 1;
}
