// The part of the driver that knows about lessons and the overlay menu.
#include <algorithm>

#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "input/phone/embedded_web_server.h"
#include "kit/progress/jindutiao_controller.h"
#include "shell/navigator/navigator.h"

namespace drive {

using namespace engine;

namespace {

// In simulated time, which runs no faster than real time while a download is under way.
constexpr double kLongestLoad = 120;

bool Shows(const std::string& overlay_name) {
    const Ref<Node> node = Navigator::Get(overlay_name);
    return node && node->Showing();
}

}  // namespace

void Driver::AwaitScene() {
    StepUntil([] { return !Navigator::IsLoading(); }, kLongestLoad);
    // The loading bar goes, and the intro dialog takes the focus, in the frames after.
    Frames(3);
}

void Driver::LoadScene(const std::string& name) {
    if (!std::ranges::count(Scenes::BuiltInNames(), name)) throw Error("there is no built-in scene named {}", name);
    Navigator::JumpToScene(name, false);
    AwaitScene();
}

void Driver::ReachMenu() {
    auto reached = [] { return !Navigator::LessonInfo().empty(); };
    if (!reached() && Scene() == "Logo") StepUntil([&] { return reached() && !Navigator::IsLoading(); }, kLongestLoad);
    if (!reached()) throw Error("the course menu has not been reached");
}

void Driver::Open(int unit, int part) {
    ReachMenu();
    RootScene::EnterUnit(unit, part);
    AwaitScene();
}

std::vector<int> Driver::Location() const { return Navigator::Location(); }

std::vector<std::vector<std::string>> Driver::Course() {
    ReachMenu();
    std::vector<std::vector<std::string>> course;
    for (const auto& unit : Navigator::LessonInfo()) {
        course.emplace_back();
        for (const auto& part : unit) course.back().push_back(part.ID);
    }
    return course;
}

bool Driver::Loading() const { return Shows("loading"); }

bool Driver::Dialog() const { return Shows("dialog"); }

bool Driver::Paused() const { return Shows("setting"); }

int Driver::Stars() const {
    const auto bars = FindAll<kit::JinDuTiao_Controller>();
    return bars.empty() ? 0 : bars.back()->Lit();
}

std::optional<std::string> Driver::Phone() const {
    for (const auto& server : input::EmbeddedWebServer::All()) {
        if (server->OpenPort()) return fmt::format("http://127.0.0.1:{}/", server->OpenPort());
    }
    return std::nullopt;
}

}  // namespace drive
