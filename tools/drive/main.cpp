/*
 * Reads the options, then passes each line of standard input to one Driver and prints the answer,
 * until the input ends.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "drive/commands.h"
#include "engine/base/log.h"

int main(int argc, char** argv) {
    littlesums::Options options;
    CLI::App cli("Little Sums without a window, on a simulated clock: one command a line in, one line of JSON out.");
    cli.add_option("--seed", options.seed, "The same seed and commands give the same questions");
    cli.add_option("--data", options.data, "The data folder; without it a temporary one")->type_name("DIR");
    cli.add_option("--server", options.server, "The account server; without it the built-in one")->type_name("URL");
    cli.add_option("--ca", options.ca, "The certificate to trust for that server")->check(CLI::ExistingFile);
    cli.add_option("--scene", options.scene, "The built-in scene to start in")->type_name("NAME");
    CLI11_PARSE(cli, argc, argv);

    // A driver that cannot be built also ends in the handler below, with exit code 1.
    try {
        drive::Driver driver(options);
        // endl flushes each answer, so a program at the other end of a pipe can wait for it before
        // sending the next command.
        for (std::string line; std::getline(std::cin, line);) std::cout << drive::Execute(driver, line) << std::endl;
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        return 1;
    }
}
