// A running engine with an empty canvas, on a simulated clock. A fault that the test does not take fails it.
#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/runtime.h"

namespace engine {

MATCHER_P2(IsAt, x, y, fmt::format("is at ({}, {})", x, y)) {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return glm::distance(arg, Vec2(x, y)) < 0.01f;
}

class EngineTest : public testing::Test {
    Runtime runtime_;

protected:
    static constexpr double kFrame = 0.02;

    EngineTest() {
        canvas->Add<Canvas>();
        canvas->Add<EventSystem>();
    }
    ~EngineTest() override { EXPECT_THAT(TakeFaults(), testing::IsEmpty()); }

    void RunFrames(int count) {
        while (count-- > 0) runtime_.Frame(kFrame);
    }
    void RunFor(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    /// A square of 100 pixels, on the canvas unless a parent is given.
    Ref<Node> Square(std::string name, Vec2 position = Vec2(0), Ref<Node> parent = nullptr) {
        const Ref<Node> node = Node::Create(std::move(name), parent ? parent : canvas);
        node->position = position;
        node->size = Vec2(100);
        return node;
    }

    // The mouse, in pixels from the middle of the screen.

    void PointAt(Vec2 position) {
        Input::FeedMouse(kScreenSize / 2.f + position);
        RunFrames(1);
    }
    void Hold(int key, bool down) {
        Input::FeedKey(key, down);
        RunFrames(1);
    }
    void Press(int key) { Hold(key, true), Hold(key, false); }
    void ClickAt(Vec2 position) { PointAt(position), Press(Key::MouseLeft); }
    void Drag(Vec2 from, Vec2 to) {
        PointAt(from), Hold(Key::MouseLeft, true);
        PointAt(to), Hold(Key::MouseLeft, false);
    }

    /// A callback that notes that it was called.
    std::function<void()> Note(std::string what) {
        return [this, what] { notes_.push_back(what); };
    }
    /// The notes since the last call, with spaces between.
    std::string TakeNotes() {
        std::string all;
        for (const std::string& note : std::exchange(notes_, {})) all += (all.empty() ? "" : " ") + note;
        return all;
    }

    const Ref<Node> canvas = Node::Create("Canvas");
    const Ref<Component> owner = Node::Create("owner")->Add<Component>();

private:
    std::vector<std::string> notes_;
};

}  // namespace engine
