// The whole app on a TV of its own, worked with the remote from the course menu.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "drive/driver.h"
#include "engine/engine.h"

class MenuTest : public testing::Test {
protected:
    ~MenuTest() override { EXPECT_THAT(engine::TakeFaults(), testing::IsEmpty()); }

    /// Switches the TV off, if it is on, and on again. It stands at the splash.
    void SwitchOn(const std::string& server = "") {
        app.reset();
        app.emplace(littlesums::Options{.data = tv.Path(), .server = server});
    }
    void StartInMenu(const std::string& server = "") {
        SwitchOn(server);
        app->ReachMenu();
        app->Step(0.5);
    }

    engine::Ref<engine::Node> Page(const std::string& path) const { return app->Node("Canvas/pages/" + path); }
    engine::Ref<engine::Node> Card(int number) const {
        return Page(fmt::format("selection/strip/viewport/cards/M{}/button", number));
    }
    bool Shows(const std::string& text) const { return std::ranges::count(app->Texts(), text) > 0; }
    /// How many analytics events of that name, with that among their fields, the host has been told of.
    int Recorded(const std::string& event, const std::string& field = "") const {
        return static_cast<int>(std::ranges::count_if(log.Lines(), [&](const std::string& line) {
            return line.find("host: ") != line.npos && line.find(event) != line.npos && line.find(field) != line.npos;
        }));
    }

    /// Walks to a control with the arrows, to its row first.
    void Reach(const std::string& path) {
        const engine::Ref<engine::Node> control = Page(path);
        for (int steps = 0; app->Focus() != control; ++steps) {
            if (!app->Focus() || steps == 20) throw engine::Error("the arrows do not reach {}", path);
            const engine::Vec2 way = ScreenPosition(*control) - ScreenPosition(*app->Focus());
            app->Key(way.y > 50 ? "up" : way.y < -50 ? "down" : way.x < 0 ? "left" : "right");
        }
    }
    /// Reaches a control and confirms it.
    void Press(const std::string& path) {
        Reach(path);
        app->Key("ok");
    }
    /// Slowly enough not to count as hammering on the key, which quits.
    void Back() {
        app->Key("back");
        app->Step(1);
    }

    engine::TempFolder tv;
    engine::Log::Capture log;
    std::optional<drive::Driver> app;
};
