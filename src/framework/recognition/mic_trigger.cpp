#include "framework/recognition/mic_trigger.h"

#include "framework/native/native.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(MicTrigger, Component) {
    FIELD(_mode);
    FIELD(_param);
    FIELD(_MicEventHandler);
    METHOD(SetMode);
}

std::vector<float> MicResult::GetNumbers() const { return json::JsonMapper::ToObject<std::vector<float>>(raw); }

bool MicTrigger::SetMode(MicMode mode, const std::string& param) {
    const std::string task = EnumNames(mode).at(static_cast<int>(mode));
    try {
        return Native_setMicTask(Recognition::OwnRole(), task.c_str(), param.data(),
                                 static_cast<int32_t>(param.size()));
    } catch (const Native::NotFound& e) {
        Log::Error("{}", e.what());
        return false;
    }
}

bool MicTrigger::EventHandler(EventCore&, const EventCore::EventCoreArgs& args) {
    const auto* text = std::any_cast<std::string>(&args.evt);
    if (text && text->starts_with(Recognition::kMicPrefix)) {
        _MicEventHandler.Raise(this, MicResult(text->substr(Recognition::kMicPrefix.size())));
    }
    return false;
}

void MicTrigger::OnCreated() {
    static Global<Ref<MicTrigger>> s_instance;
    if (*s_instance) {
        Log::Error("Another MicTrigger exists, this will be destoryed.");
        // At once: being enabled and disabled, it would switch the other's microphone off.
        return DestroyNow();
    }
    *s_instance = this;
}

void MicTrigger::OnEnabled() {
    EventCore::Instance().UnShiftHandler(EventCore::HandlerOf(*this));
    SetMode(_mode, _param);
}

void MicTrigger::OnDisabled() {
    SetMode(MicMode::None, "");
    EventCore::Instance().ShiftHandler(EventCore::HandlerOf(*this));
}

}  // namespace OrvaneEngine
