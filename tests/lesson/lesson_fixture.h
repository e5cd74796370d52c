// The app in its course menu, with a server whose content a test may spoil.
#pragma once

#include <filesystem>

#include "engine/storage/paths.h"
#include "server/server.h"
#include "shell/navigator/navigator.h"
#include "tests/menu/menu_fixture.h"

// Runs the app against a local server that hands out the files of a folder the test can write to.
// The constructor fills that folder with what unit 5 needs before it goes to the menu, so a test
// starts with a working unit and then spoils files through Serve or Withhold. Changes must come
// before the part that needs them is opened.
class LessonTest : public MenuTest {
protected:
    /// Unit 5, which begins with its video and the game "picture_sums".
    static constexpr int kUnit = 4, kVideo = 0, kGame = 1;
    static constexpr char kVideoFile[] = "OTTVideo/M5.mp4", kUnitFile[] = "ott/v2/sx05.ab",
                          kGameFile[] = "ott/v1.1.2/picture_sums.scene";

    LessonTest() {
        SwitchOn(server.Url());
        for (const std::string file : {"ott/v2/common.ab", kVideoFile, kUnitFile, kGameFile}) {
            Serve(file, engine::ReadFile(engine::Paths::Content() + "/" + file));
        }
        app->ReachMenu();
        app->Step(0.5);
    }
    ~LessonTest() override {
        EXPECT_THAT(engine::TakeFaults(), testing::IsEmpty());
        // The app belongs to the base class and would otherwise outlive the server and both
        // folders.
        app.reset();
    }

    void Serve(const std::string& file, const std::string& bytes) { engine::WriteFile(served / file, bytes); }
    void Withhold(const std::string& file) { std::filesystem::remove(served / file); }

    /// Runs until that scene has loaded.
    bool Reaches(const std::string& scene, double seconds = 30) {
        const bool there = app->StepUntil([&] { return app->Scene() == scene && !Navigator::IsLoading(); }, seconds);
        app->Frames(3);
        return there;
    }
    std::string Focus() const { return app->Focus() ? app->Focus()->Path() : ""; }
    engine::Ref<engine::Node> Overlay(const std::string& path) const { return app->Node("MenuCanvas/" + path); }

    // Declared before the server, whose initializer takes their paths, and so also destroyed after
    // it.
    engine::TempFolder served, server_data;
    littlesums::Server server{{.data_folder = server_data.Path(), .content_folder = served.Path()}};
};
