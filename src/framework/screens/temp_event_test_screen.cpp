#include "framework/screens/temp_event_test_screen.h"

#include "engine/base/device.h"
#include "framework/events/event_dispatcher.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(TempEventTest, Component) {
    FIELD(ttt);
    FIELD(input);
    METHOD(Input);
}

constexpr const char* kEventName = "ttest";

void TempEventTest::Input() { EventDispatcher::Instance().SendEvent(kEventName, std::exchange(input->text, "")); }

void TempEventTest::OnStart() {
    auto append = [this](EventDispatcher::Sender, const std::any& param) {
        const auto* text = std::any_cast<std::string>(&param);
        ttt->text += fmt::format("\n{}:{}", Device().name, text ? *text : "");
    };
    EventDispatcher::AddListener(kEventName, append, this);
}

}  // namespace OrvaneEngine
