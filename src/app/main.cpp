/*
 * Turns the command line into Options, then runs frames in a window until a quit is requested. The
 * exit code is the engine's own, or 1 when an exception ends the run.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/window_loop.h"
#include "engine/base/log.h"

namespace {

int Run(const littlesums::Options& options, bool fullscreen) {
    littlesums::WindowLoop loop(fullscreen);
    littlesums::App app(options);
    while (!engine::QuitRequested()) loop.Frame(app);
    // A quit that was asked for (a key, the window's close button, SIGTERM or SIGINT) is no fault; one on a fault is.
    if (engine::ExitCode() == 0) {
        engine::Log::Info("app quit");
    } else {
        engine::Log::Error("app quit with exit code {}", engine::ExitCode());
    }
    return engine::ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
    // A new seed at each start; the default of 0 would give every run the same one.
    littlesums::Options options{.seed = std::random_device()()};
    bool fullscreen = false, verbose = false;

    CLI::App cli("Little Sums: maths for young children, on the TV. Arrows move, Enter confirms, Escape goes back.");
    // The macro must be a string literal, since the compiler joins it to the text before it.
    cli.set_version_flag("--version", "littlesums " LITTLESUMS_VERSION);
    cli.add_flag("--fullscreen", fullscreen, "Fill the screen");
    cli.add_option("--data", options.data, "The folder for progress, settings and downloads")->type_name("DIR");
    cli.add_option("--server", options.server, "The account server; without it a built-in one runs")->type_name("URL");
    cli.add_option("--ca", options.ca, "The certificate to trust for that server")->check(CLI::ExistingFile);
    cli.add_option("--scene", options.scene, "The built-in scene to start in")->type_name("NAME");
    cli.add_flag("--verbose", verbose, "Log every detail");
    // Returns from main after --help, --version or a bad option, before a window is opened.
    CLI11_PARSE(cli, argc, argv);

    // Set before the app is built, so that its start is logged in detail as well.
    if (verbose) engine::Log::SetLevel(engine::Log::Level::Debug);
    try {
        return Run(options, fullscreen);
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        return 1;
    }
}
