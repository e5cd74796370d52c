// The line protocol, spoken to the real littlesums-drive.
#include <gmock/gmock.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/files.h"
#include "engine/render/bitmap.h"

namespace {

using namespace engine;
using nlohmann::json;
using testing::HasSubstr;

// Runs the driver program as a separate process and checks its answers to scripts of commands.
// Play writes the script to a file, feeds it to the program's standard input and parses each line
// of output as one JSON answer. The tests rely on the order: answer i belongs to command i. Each
// call of Play starts a new process, so anything a test needs, such as an open unit, must be set
// up in the same script.
class LineProtocol : public testing::Test {
protected:
    /// The answers to the commands, from one run of the program.
    std::vector<json> Play(const std::string& commands, const std::string& options = "") {
        WriteFile(folder / "in", commands);
        const std::string run = LITTLESUMS_DRIVER " " + options + " < " + folder / "in" + " > " + folder / "out";
        // The call returns once the program has ended, so the output file is complete when it is
        // read below.
        EXPECT_EQ(std::system(run.c_str()), 0);
        std::vector<json> answers;
        std::istringstream lines(ReadFile(folder / "out"));
        for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
        return answers;
    }

    TempFolder folder;
};

TEST_F(LineProtocol, PlaysLooksAndTellsTheState) {
    const std::string shot = folder / "a shot.png";
    // The space in the file's name checks that the shot command takes the rest of the line as its
    // path.
    const auto answers = Play("step 0.25\ncourse\nopen 4 1\ntree\nkey ok\nkey back\nstats\nshot " + shot + "\n");
    ASSERT_EQ(answers.size(), 8);
    EXPECT_EQ(answers[0]["scene"], "Logo");
    EXPECT_EQ(answers[0]["time"], 0.25);
    EXPECT_EQ(answers[1]["units"][4][1], "picture_sums");

    // Just these members are compared, so the answer may hold others, such as "said" below.
    const json opened = {{"scene", "picture_sums"}, {"location", {4, 1}}, {"loading", false},
                         {"dialog", true},          {"paused", false},    {"focus", "MenuCanvas/dialog/ok"},
                         {"faults", json::array()}, {"stars", 0},         {"quit", false}};
    for (const auto& [member, value] : opened.items()) EXPECT_EQ(answers[2][member], value) << member;
    EXPECT_FALSE(answers[2]["said"].empty());

    const json& nodes = answers[3]["nodes"];
    const auto ok = std::ranges::find(nodes, "MenuCanvas/dialog/ok",
                                      [](const json& node) { return node["path"].get<std::string>(); });
    ASSERT_NE(ok, nodes.end());
    // The middle of this rectangle is (910 + 360 / 2, 270 + 130 / 2) = (1090, 335), the point that
    // the seed test clicks to close the dialog. If the button moves, change both.
    EXPECT_EQ(ok->at("rect"), json({910, 270, 360, 130}));
    EXPECT_THAT(ok->at("components").dump(), HasSubstr("Button"));

    EXPECT_EQ(answers[4]["dialog"], false);
    EXPECT_EQ(answers[5]["paused"], true);
    EXPECT_THAT(answers[5]["texts"].dump(), HasSubstr("回到首页"));
    EXPECT_GT(answers[6]["nodes"], 100);
    EXPECT_EQ(Bitmap::Decode(ReadFile(shot), shot).width, 1920);
}

TEST_F(LineProtocol, AnswersEachBadCommandWithAnErrorAndReadsOn) {
    // The empty line counts as a command too. The bytes ff fe are not valid UTF-8, yet the answer
    // to them must still parse as JSON. Nothing can be created under /dev/null, not even by root.
    const std::vector<std::string> bad = {
        "",          "dance",     "step",          "step -1",       "key enter", "\xff\xfe",
        "open 99 0", "open 0 -1", "mouse 1 2 hop", "scene Nowhere", "shot",      "shot /dev/null/a.png"};
    std::string commands;
    for (const std::string& line : bad) commands += line + "\n";
    // The last command has no newline after it and must be answered all the same, which makes 13
    // answers for 12 bad lines.
    const auto answers = Play(commands + "step 1");

    ASSERT_EQ(answers.size(), bad.size() + 1);
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_TRUE(answers[i].contains("error")) << bad[i];
    EXPECT_EQ(answers.back()["scene"], "RootScene");
}

TEST_F(LineProtocol, TheSeedDecidesTheQuestions) {
    const auto question = [&](int seed) {
        const std::string click = "mouse 1090 335 down\nmouse 1090 335 up\n";
        const auto answers = Play("open 4 1\n" + click + "step 8\ntree\n", "--seed " + std::to_string(seed));
        // Index 3 is the step: open, button down and button up come before it. The tree that is
        // compared is the last answer.
        EXPECT_EQ(answers.at(3)["dialog"], false);
        return answers.back();
    };
    const json first = question(1);
    EXPECT_TRUE(question(1) == first);
    EXPECT_FALSE(question(2) == first);
}

}  // namespace
