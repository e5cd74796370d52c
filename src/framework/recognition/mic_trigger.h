// MicTrigger: while it is enabled, keeps the native library's microphone in a mode and reports what that recognises.
// There is one at a time. Without the library it only logs.
#pragma once

#include <string>
#include <vector>

#include "framework/recognition/recognition.h"
#include "json/json_mapper.h"

namespace OrvaneEngine {

class MicResult {
public:
    /// JSON.
    std::string raw;

    explicit MicResult(std::string text = "") : raw(std::move(text)) {}

    /// Throws when the result is no list of numbers.
    std::vector<float> GetNumbers() const;
};

class MicTrigger : public engine::Component {
public:
    /// A member's name is the name of its task.
    enum class MicMode { None, Record, Numbers };

    MicMode _mode = MicMode::None;
    std::string _param;
    engine::Event<engine::Ref<MicTrigger>, MicResult> _MicEventHandler;

    /// True when the library accepts it.
    bool SetMode(MicMode mode, const std::string& param);

    /// Posts a result as if the library had recognised it.
    template <class T>
    static void SimuResult(const T& result) {
        Recognition::Post(std::string(Recognition::kMicPrefix) + json::JsonMapper::ToJson(result));
    }

    /// For the event core. It never takes the event.
    bool EventHandler(EventCore& sender, const EventCore::EventCoreArgs& args);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
};
ENUM(MicTrigger::MicMode, "None", "Record", "Numbers")

}  // namespace OrvaneEngine
