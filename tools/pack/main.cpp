// littlesums-pack: turns the content's sources into the files that the app loads. See docs/content.md.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <thread>

#include "pack/course/course.h"
#include "pack/course/quiz.h"
#include "pack/project.h"

namespace {

// Mistakes in the content are gathered in the project while it packs, so they are printed together
// afterwards. A single one makes the exit code 1, even though files may have been written.
int Pack(const pack::PackOptions& options) {
    pack::Project project(options);
    const pack::Outputs::Tally tally = project.Pack();
    const std::vector<std::string> problems = project.problems.Messages();
    for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
    fmt::print("{}: {} files, {} written, {} removed; {} assets made; {} mistakes\n", options.out, tally.outputs,
               tally.written, tally.removed, tally.made, problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) try {
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of one
    // thread.
    pack::PackOptions options{.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()))};
    std::vector<std::string> sheet;
    std::pair<int, std::string> quiz_sheet;

    CLI::App app("Packs the scenes, pictures, sounds and videos of Little Sums. Run it in the project's folder.");
    app.add_option("-j,--jobs", options.jobs, "Threads to use")->check(CLI::PositiveNumber);
    app.add_option("--out", options.out, "Where the packed content goes")->capture_default_str();
    app.add_option("--cache", options.cache, "Where made assets are kept for the next run")->capture_default_str();
    app.add_option("--only", options.only, "Just these scenes, outputs or folders of outputs");
    app.add_option("--sheet", sheet, "Only draw a list of pictures: LIST.yaml OUT.png")->expected(2);
    app.add_option("--quiz-sheet", quiz_sheet, "Only draw the quiz of a unit: UNIT OUT.png");
    CLI11_PARSE(app, argc, argv);

    // An empty file name means that the option was not given. This is looked at first, so
    // --quiz-sheet wins over --sheet, and neither goes on to pack anything.
    if (const auto& [unit, png] = quiz_sheet; !png.empty()) {
        const pack::Source quiz = pack::Source::Load(pack::UnitFile(options.root, unit)).Required("quiz");
        pack::WriteQuizSheet(quiz, pack::Pictures(options.root), png);
        return 0;
    }
    // The option takes exactly two values, so a list that is not empty has both the YAML file and
    // the PNG.
    if (sheet.empty()) return Pack(options);
    pack::WriteSheet(pack::Pictures(options.root), pack::Source::Load(sheet[0]), sheet[1]);
    return 0;
} catch (const std::exception& error) {
    // What is thrown, rather than gathered by the project, ends the run at the first mistake.
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
