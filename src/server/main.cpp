// littlesums-server: runs the server until it is interrupted.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/base/log.h"
#include "engine/storage/paths.h"
#include "server/server.h"

// Parses the command line over preset defaults, builds the server from the result, then sleeps
// until SIGINT or SIGTERM. The server runs on threads of its own, so main only keeps it alive, and
// returning destroys it. A std::exception on the way is logged and gives exit status 1.
int main(int argc, char** argv) try {
    littlesums::ServerOptions options{
        .port = 4430, .data_folder = "server-data", .content_folder = engine::Paths::Content()};
    CLI::App command("The Little Sums server: accounts, stars, content files and traces for several TVs");
    command.set_version_flag("--version", "littlesums-server " LITTLESUMS_VERSION);
    // Applies only to options added after it: --help then shows each variable's current value as
    // the default.
    command.option_defaults()->always_capture_default();
    command.add_option("--port", options.port, "Port to listen on; 0 takes a free one")->check(CLI::Range(0, 65535));
    command.add_option("--data", options.data_folder, "Folder for accounts, stars, traces and the outbox");
    command
        .add_option("--content", options.content_folder,
                    "Folder of packed content: only the files that the TVs download are served")
        ->check(CLI::ExistingDirectory);
    command.add_option("--cert", options.cert_file, "PEM certificate: serve HTTPS on all IPv4 addresses");
    command.add_option("--key", options.key_file, "PEM key of the certificate");
    command.add_option("--content-url", options.content_url, "Address of a web server that hosts the content folder");
    // The option counts MiB, the field bytes.
    int64_t keep_free_mib = options.keep_free >> 20;
    command
        .add_option("--keep-free", keep_free_mib,
                    "MiB to keep free on the data folder's disk for the accounts already there; past it, requests that "
                    "would grow the store get 507")
        ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
    // Returns from main by itself on --help, --version or a bad argument.
    CLI11_PARSE(command, argc, argv);
    // For example, 512 becomes 536870912 bytes. The range's top, 2^40 MiB, gives 2^60, which still
    // fits int64_t.
    options.keep_free = keep_free_mib << 20;

    // Blocked before the server's threads exist, so that only the wait below receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // New threads inherit this mask.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    const littlesums::Server server(options);
    engine::Log::Info("Serving {} at {}", options.content_folder, fmt::join(server.Urls(), ", "));
    int received = 0;
    // A signal that came during startup is still pending and ends this wait at once.
    sigwait(&stop_signals, &received);
    return 0;
} catch (const std::exception& error) {
    engine::Log::Error("{}", error.what());
    return 1;
}
