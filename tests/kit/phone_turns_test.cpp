// What the phone page says around the turns, in a real browser at phone size that stays open while the TV goes on.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>

#include "tests/players/scripts.h"

namespace {

using namespace players;
using nlohmann::json;

/// tests/kit/parent_phone.js, driven a command at a time while the app goes on at about real speed.
class Browser {
public:
    explicit Browser(drive::Driver& app) : app_(app) {
        int to_node[2], from_node[2];
        if (pipe(to_node) != 0 || pipe(from_node) != 0) throw engine::Error("no pipes");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_node[0], 0);
            dup2(from_node[1], 1);
            for (int fd : {to_node[0], to_node[1], from_node[0], from_node[1]}) close(fd);
            execlp("node", "node", "tests/kit/parent_phone.js", nullptr);
            _exit(127);
        }
        close(to_node[0]);
        close(from_node[1]);
        in_ = to_node[1];
        out_ = from_node[0];
        fcntl(out_, F_SETFL, O_NONBLOCK);
    }
    ~Browser() {
        const std::string quit = "quit\n";
        (void)!write(in_, quit.data(), quit.size());
        close(in_);
        close(out_);
        waitpid(pid_, nullptr, 0);
    }

    /// One command of parent_phone.js; its answer. Fails the test when the page could not do it.
    json Do(const std::string& command) {
        const std::string line = command + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) throw engine::Error("node");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (const auto end = read_.find('\n'); end != std::string::npos) {
                json answer = json::parse(read_.substr(0, end));
                read_.erase(0, end + 1);
                EXPECT_FALSE(answer.contains("error")) << command << ": " << answer.dump();
                return answer;
            }
            if (std::chrono::steady_clock::now() > until) throw engine::Error("the browser is stuck on {}", command);
            pollfd ready{.fd = out_, .events = POLLIN};
            if (poll(&ready, 1, pace_ms) > 0) {
                char buffer[4096];
                const ssize_t got = read(out_, buffer, sizeof buffer);
                if (got == 0) throw engine::Error("the browser has quit on {}", command);
                if (got > 0) read_.append(buffer, got);
            }
            app_.Frames(1);
        }
    }

    /// How long a frame of the app takes at most while the browser works: the app goes on at about real speed.
    int pace_ms = 20;

    json Open() { return Do("open " + app_.Phone().value()); }
    json Until(const std::string& state) { return Do("until " + state); }
    void Shot(const std::string& name) { Do("shot " + name); }

private:
    drive::Driver& app_;
    pid_t pid_;
    int in_, out_;
    std::string read_;
};

bool Shows(drive::Driver& app, const std::string& name) { return app.Node("MenuCanvas/playmode/" + name)->Showing(); }

int Live(const json& page) {
    return static_cast<int>(std::ranges::count_if(page["buttons"], [](const json& b) { return !b["disabled"]; }));
}

int Picked(const json& page) {
    return static_cast<int>(std::ranges::count_if(page["buttons"], [](const json& b) { return b["picked"] == true; }));
}

/// Opens a part of the course, or a developer scene, in the app as it is, and confirms the intro dialog.
void OpenNext(drive::Driver& app, const std::string& scene) {
    const auto course = app.Course();
    for (int unit = 0; unit < std::ssize(course); ++unit) {
        const auto part = std::ranges::find(course[unit], scene);
        if (part != course[unit].end()) app.Open(unit, static_cast<int>(part - course[unit].begin()));
    }
    ASSERT_EQ(app.Scene(), scene);
    ASSERT_TRUE(app.StepUntil([&] { return app.Dialog(); }, 10));
    app.Step(0.5);
    app.Key("ok");
    ASSERT_TRUE(app.StepUntil([&] { return !!app.Focus(); }, 30));
}

/// A tap on a button that the page shows asleep: nothing is sent.
void TapAsleep(Browser& phone, int index) {
    const int before = phone.Do("look")["pushes"];
    const json page = phone.Do(fmt::format("tap {}", index));
    EXPECT_EQ(page["pushes"], before) << "the page sent a tap that the TV does not take";
    EXPECT_NE(page["state"], "sent");
}

void WalkAndPress(drive::Driver& app, const std::string& path) {
    const Ref<Node> control = app.Node(path);
    for (int step = 0; app.Focus() != control; ++step) {
        if (step == 60) throw engine::Error("the arrows do not reach {}", path);
        app.Key("right");
    }
    app.Key("ok");
}

/// Pairs the page that is open by 一起玩 on the TV and one tap on the phone.
void JoinIn(drive::Driver& app, Browser& phone) {
    WalkAndPress(app, "MenuCanvas/playmode/double");
    const json page = phone.Until("pairing");
    EXPECT_EQ(page["action"], "加入，一起玩");
    EXPECT_EQ(Live(page), 0);
    phone.Shot("pairing");
    phone.Do("act");
    EXPECT_FALSE(Shows(app, "QRCodePanel"));
    EXPECT_EQ(app.Stars(), 0);
}

TEST(PhoneTurns, APageLeftOpenSaysWhoseTurnItIsRoundByRoundAndWaitsOutTheGapBetweenGames) {
    Player child("bin_lids", 71);
    Browser phone(child.app);
    ASSERT_TRUE(child.AwaitTurn());

    // One-player mode: the bins show, asleep.
    json page = phone.Open();
    phone.Until("alone");
    page = phone.Do("named");
    EXPECT_EQ(page["heading"], "选一个垃圾桶，孩子来盖盖子");
    ASSERT_EQ(page["buttons"].size(), 3);
    EXPECT_EQ(page["buttons"][0]["name"], "绿色垃圾桶");
    phone.Shot("alone");
    const std::string bin = PictureOn(child.Find("bin"));
    TapAsleep(phone, 1);
    EXPECT_EQ(PictureOn(child.Find("bin")), bin);

    JoinIn(child.app, phone);
    int quick_rounds = 0;
    for (int round = 0; round < 5; ++round) {
        page = phone.Until("turn");
        EXPECT_EQ(Live(page), 3) << round;
        EXPECT_EQ(Picked(page), 0) << "the last round's choice is still marked, in round " << round;
        if (round == 0) phone.Shot("turn-pictures");
        page = phone.Do(fmt::format("tap {}", round % 3));
        EXPECT_EQ(page["state"], "sent") << round;
        EXPECT_EQ(Picked(page), 1) << round;
        if (round == 0) phone.Shot("sent");
        const auto tapped = std::chrono::steady_clock::now();
        ASSERT_TRUE(child.AwaitTurn());
        const std::string dressed = PictureOn(child.Find("bin"));

        if (round == 1) {
            // A reload in the child's turn.
            phone.Do("reload");
            page = phone.Until("child");
            EXPECT_EQ(Live(page), 0);
            phone.Shot("child");
            TapAsleep(phone, 2);
            EXPECT_EQ(PictureOn(child.Find("bin")), dressed);
            EXPECT_TRUE(child.app.Focus());
        }
        child.Choose(WorkOut("sum")(child));
        if (round == 4) break;
        // The same bins again, within a second and a half when the child is quick.
        ASSERT_TRUE(child.AwaitTurn());
        page = phone.Until("turn");
        quick_rounds += std::chrono::steady_clock::now() - tapped < std::chrono::milliseconds(1500);
    }
    // Within a second and a half of a tap, a page that took new choices for an echo of the tap stayed "sent". How
    // many rounds come that quickly depends on the machine, so it is only told.
    std::cout << quick_rounds << " of 4 rounds came within 1.5 s of the tap\n";

    // The fifth answer ends the game; the TV says so, then stops listening.
    page = phone.Until("over");
    EXPECT_EQ(page["status"], "电视上的这个游戏结束了\n下一个能一起玩的游戏会显示在这里");
    ASSERT_TRUE(child.app.StepUntil([&] { return !child.app.Phone(); }, 60));
    child.app.Step(2);
    page = phone.Do("look");
    EXPECT_EQ(page["state"], "over");
    EXPECT_FALSE(page["choices"]);
    phone.Shot("over");

    // The next game with a phone, on the same port: its state shows without a reload, and one tap joins it.
    ASSERT_NO_FATAL_FAILURE(OpenNext(child.app, "stage_cards"));
    page = phone.Until("alone");
    EXPECT_EQ(page["buttons"].size(), 5);
    EXPECT_EQ(Live(page), 0);
    JoinIn(child.app, phone);
    page = phone.Until("turn");
    EXPECT_EQ(page["buttons"].size(), 5);
}

Ref<Node> InTheSpotlight(Player& child) {
    for (const auto& slot : child.Find("slots")->Children()) {
        if (Visible(slot->Child("spotlight"))) return slot;
    }
    throw engine::Error("no slot is lit");
}

TEST(PhoneTurns, TheStageCardsTakeATapWhileTheChildAnswersButNotWhileTheTVShowsTheAnswer) {
    Player child("stage_cards", 72);
    Browser phone(child.app);
    ASSERT_TRUE(child.AwaitTurn());
    phone.Open();
    JoinIn(child.app, phone);
    ASSERT_TRUE(child.AwaitTurn());
    json page = phone.Until("turn");
    ASSERT_EQ(Live(page), 5);

    // The parent moves the spotlight; the child answers that card.
    page = phone.Do("tap 3");
    EXPECT_EQ(page["state"], "sent");
    ASSERT_TRUE(child.AwaitTurn());
    const Ref<Node> lit = InTheSpotlight(child);
    EXPECT_EQ(lit, child.Find("slots")->Child(3));
    const std::vector<int> terms = NumbersIn(TextOn(lit));
    child.Choose(child.OptionShowing(fmt::format("{}+{}={}", terms.at(0), terms.at(1), terms[0] + terms[1])));

    // A reload while the TV shows the right answer, which it does for a second and a half: the app goes slower.
    phone.pace_ms = 80;
    phone.Do("reload");
    page = phone.Until("child");
    EXPECT_EQ(Live(page), 0);
    TapAsleep(phone, 1);
    phone.pace_ms = 20;
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(child.app.Stars(), 1);
    EXPECT_EQ(InTheSpotlight(child), child.Find("slots")->Child(0)) << "a tap on a sleeping card moved the spotlight";
    page = phone.Until("turn");
    EXPECT_EQ(page["buttons"].size(), 4);

    // The child leaves play-together while the page still offers the cards: a tap then is never "sent".
    WalkAndPress(child.app, "MenuCanvas/playmode/single");
    WalkAndPress(child.app, "MenuCanvas/playmode/quitDoubleModePanel/quitDoubleModeOK");
    page = phone.Do("tap 1");
    EXPECT_NE(page["state"], "sent");
    if (page["state"] == "refused") {
        EXPECT_EQ(page["status"], "电视没用这一下\n孩子在电视上自己玩");
        phone.Shot("refused");
    }
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_TRUE(Shows(child.app, "double"));
    EXPECT_EQ(InTheSpotlight(child), child.Find("slots")->Child(0));
    phone.Until("alone");

    // The child leaves the game half-way: the page says that it has ended, not that the network is down.
    child.app.Open(child.app.Location().at(0), 0);
    ASSERT_FALSE(child.app.Phone());
    EXPECT_EQ(phone.Until("over")["status"], "电视上的这个游戏结束了\n下一个能一起玩的游戏会显示在这里");
}

TEST(PhoneTurns, APicturePageSaysWhatTheParentChoosesAndNamesEachPicture) {
    Player child("bouquet");
    Browser phone(child.app);
    ASSERT_TRUE(child.AwaitTurn());
    child.Press("playmode/double");
    phone.Open();
    phone.Until("turn");
    const json page = phone.Do("named");
    EXPECT_EQ(page["heading"], "选一束花，孩子来买给妈妈");
    std::vector<std::string> names;
    for (const json& button : page["buttons"]) names.push_back(button["name"]);
    EXPECT_THAT(names, ElementsAre("圆瓶四色花", "条纹瓶郁金香", "点点瓶紫罗兰", "圆瓶向日葵"));
    for (const json& button : page["buttons"]) EXPECT_GE(button["box"][1], 150);
    EXPECT_FALSE(page["sideways"]);
    phone.Shot("bouquets");
}

TEST(PhoneTurns, EveryPicturePageHasItsHeadingAndItsNames) {
    for (const char* scene : {"bin_lids", "toy_cars", "claw_machine", "find_the_house", "clown_boxes", "city_route",
                              "block_pictures", "measure_length"}) {
        Player child(scene);
        Browser phone(child.app);
        ASSERT_TRUE(child.AwaitTurn());
        child.Press("playmode/double");
        phone.Open();
        phone.Until("turn");
        const json page = phone.Do("named");
        EXPECT_NE(page["heading"], "") << scene;
        EXPECT_THAT(page["buttons"], Each(testing::ResultOf([](const json& b) { return b["name"]; }, Not(""))))
            << scene;
        EXPECT_FALSE(page["sideways"]) << scene;
        phone.Shot(scene);
    }
}

}  // namespace
