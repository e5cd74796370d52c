#pragma once

#include "engine/ui/input_field.h"

namespace OrvaneEngine {

/// The screen that tries out the event service: what is typed on any device is listed on all of them.
class TempEventTest : public engine::Component {
public:
    /// Collects the lines that arrive.
    engine::Ref<engine::Text> ttt;
    engine::Ref<engine::InputField> input;

    /// Sends what the field holds, and empties it.
    void Input();

protected:
    void OnStart() override;
};

}  // namespace OrvaneEngine
