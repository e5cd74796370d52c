#include "framework/events/event_dispatcher.h"

#include "framework/events/payload.h"

namespace OrvaneEngine {

using namespace engine;

[[maybe_unused]] static const bool kRegistered = Tools::RegisterNamedPayload<EventDispatcher::Event>();

EventDispatcher& EventDispatcher::Instance() {
    static Global<EventDispatcher> instance;
    return *instance;
}

EventDispatcher::EventDispatcher() { EventCore::Instance().UnShiftHandler(EventCore::HandlerOf(*this)); }

EventDispatcher::~EventDispatcher() { EventCore::Instance().ShiftHandler(EventCore::HandlerOf(*this)); }

void EventDispatcher::AddEventListener(const std::string& eventType, EventDelegate callback, Sender sender) {
    eventHandlerDic[eventType].push_back({sender, std::move(callback)});
}

void EventDispatcher::RemoveEventLisntener(const std::string& eventType, Sender sender) {
    if (!HasEventListener(eventType)) return;
    std::erase_if(eventHandlerDic[eventType], [&](const auto& listener) { return listener.sender == sender; });
    if (!sender) eventHandlerDic.erase(eventType);
}

void EventDispatcher::DispatchEvent(const std::string& eventType, const std::any& userdata) {
    if (!HasEventListener(eventType)) return;
    auto& listeners = eventHandlerDic[eventType];
    auto orphaned = [](const EventHandlerCore& listener) { return !listener.sender.As<Component>(); };
    if (const size_t dropped = std::erase_if(listeners, orphaned)) Log::Info("CustomEvent -{}", dropped);
    for (const auto& [sender, eh] : std::vector(listeners)) {
        if (sender && eh) eh(sender, userdata);
    }
}

void EventDispatcher::SendEvent(const std::string& name, const std::any& arg) {
    EventCore::Instance().SendEvent({.isTemp = true, .evt = Event{name, arg}});
}

bool EventDispatcher::HasEventListener(const std::string& eventType) const {
    if (eventHandlerDic.contains(eventType)) return true;
    Log::Info("CustomEvent not include this key: {}", eventType);
    return false;
}

bool EventDispatcher::EventHandler(EventCore&, const EventCore::EventCoreArgs& args) {
    if (const auto* event = std::any_cast<Event>(&args.evt)) DispatchEvent(event->name, event->arg);
    return false;
}

}  // namespace OrvaneEngine
