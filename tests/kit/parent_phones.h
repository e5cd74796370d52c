// Parents' phones in a real browser at phone size, for the tests of what the phone page says:
// tests/kit/parent_phone.js, driven a command at a time while the app goes on at about real speed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "tests/players/scripts.h"

namespace parent_phones {

using namespace players;
using nlohmann::json;

/// The browser, with every phone that it has opened: parent_phone.js, or another script that speaks as it does.
class Browser {
public:
    explicit Browser(drive::Driver& app, const char* script = "tests/kit/parent_phone.js") : app_(app) {
        int to_node[2], from_node[2];
        if (pipe(to_node) != 0 || pipe(from_node) != 0) throw engine::Error("no pipes");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_node[0], 0);
            dup2(from_node[1], 1);
            for (int fd : {to_node[0], to_node[1], from_node[0], from_node[1]}) close(fd);
            execlp("node", "node", script, nullptr);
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

    json Open() { return Do("open " + Tv()); }
    /// Puts the test's own link in front of the TV, and gives its address.
    std::string Link() { return Do("link " + Tv())["address"]; }
    json Until(const std::string& state) { return Do("until " + state); }
    void Shot(const std::string& name) { Do("shot " + name); }

private:
    /// The phone server's address. Only a game that offers play-together listens for phones.
    std::string Tv() const {
        if (const auto address = app_.Phone()) return *address;
        throw engine::Error("{} offers no play-together: no phone server listens", app_.Scene());
    }

    drive::Driver& app_;
    pid_t pid_;
    int in_, out_;
    std::string read_;
};

inline bool Shows(drive::Driver& app, const std::string& name) {
    return app.Node("MenuCanvas/playmode/" + name)->Showing();
}

inline int Live(const json& page) {
    return static_cast<int>(std::ranges::count_if(page["buttons"], [](const json& b) { return !b["disabled"]; }));
}

inline int Picked(const json& page) {
    return static_cast<int>(std::ranges::count_if(page["buttons"], [](const json& b) { return b["picked"] == true; }));
}

/// Opens a part of the course, or a developer scene, in the app as it is, and confirms the intro dialog.
inline void OpenNext(drive::Driver& app, const std::string& scene) {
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
inline void TapAsleep(Browser& phone, int index) {
    const int before = phone.Do("look")["pushes"];
    const json page = phone.Do(fmt::format("tap {}", index));
    EXPECT_EQ(page["pushes"], before) << "the page sent a tap that the TV does not take";
    EXPECT_NE(page["state"], "sent");
}

inline void WalkAndPress(drive::Driver& app, const std::string& path) {
    const Ref<Node> control = app.Node(path);
    for (int step = 0; app.Focus() != control; ++step) {
        if (step == 60) throw engine::Error("the arrows do not reach {}", path);
        app.Key("right");
    }
    app.Key("ok");
}

/// Pairs the page that is open by 一起玩 on the TV and one tap on the phone.
inline void JoinIn(drive::Driver& app, Browser& phone) {
    WalkAndPress(app, "MenuCanvas/playmode/double");
    const json page = phone.Until("pairing");
    EXPECT_EQ(page["action"], "加入，一起玩");
    EXPECT_EQ(Live(page), 0);
    phone.Shot("pairing");
    phone.Do("act");
    EXPECT_FALSE(Shows(app, "QRCodePanel"));
    EXPECT_EQ(app.Stars(), 0);
}

}  // namespace parent_phones
