// A running engine with an input hub and its cursor.
#pragma once

#include "engine/testing/engine_fixture.h"
#include "input/navigation/multi_input_helper.h"

namespace input {

class HubTest : public engine::EngineTest {
protected:
    using NodeRef = engine::Ref<engine::Node>;

    HubTest() {
        const NodeRef node = engine::Node::Create("hub");
        node->Hide();
        hub = node->Add<MultiInputHelper>();
        hub->_event_system = canvas->Find<engine::EventSystem>();
        hub->_cursor = cursor;
        node->Show();
        RunFrames(1);
    }

    /// A button that notes its name when it is clicked.
    NodeRef Target(const std::string& name, engine::Vec2 position) {
        const NodeRef node = Square(name, position);
        node->Add<engine::Button>().on_click.Add(owner, Note(name));
        return node;
    }

    /// Buttons named a, b, c...
    std::vector<NodeRef> Targets(const std::vector<engine::Vec2>& positions) {
        std::vector<NodeRef> targets;
        for (const engine::Vec2 position : positions) {
            targets.push_back(Target({static_cast<char>('a' + targets.size())}, position));
        }
        return targets;
    }

    /// A navigator over the targets, on top of the stack.
    template <class Navi>
    engine::Ref<Navi> Attach(std::vector<NodeRef> targets) {
        const engine::Ref<Navi> navi = engine::Node::Create("navi")->Add<Navi>();
        navi->_targets = std::move(targets);
        navi->Reload();
        hub->AttachNavi(navi);
        RunFrames(1);
        return navi;
    }

    /// The name of the button under the virtual pointer, or "-".
    std::string Focus() const {
        const NodeRef hit = engine::EventSystem::HitTest(hub->GetPos());
        return hit ? hit->name : "-";
    }

    /// Presses an arrow for each of "^v<>", and gives the focus after each.
    std::string Walk(std::string_view arrows) {
        constexpr int kKeys[] = {engine::Key::Up, engine::Key::Down, engine::Key::Left, engine::Key::Right};
        std::string visited;
        for (const char arrow : arrows) {
            Press(kKeys[std::string_view("^v<>").find(arrow)]);
            visited += Focus();
        }
        return visited;
    }

    const NodeRef cursor = Square("cursor");
    engine::Ref<MultiInputHelper> hub;
};

}  // namespace input
