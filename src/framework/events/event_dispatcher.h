// Events by name, for the listeners of this app alone or of every app on the event service.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/events/event_core.h"

namespace OrvaneEngine {

class EventDispatcher {
public:
    struct Event {
        std::string name;
        std::any arg;
    };
    /// Whoever added a listener. One that is not a living component loses it at the next dispatch of that name.
    using Sender = engine::Ref<engine::Object>;
    using EventDelegate = std::function<void(Sender sender, const std::any& param)>;

    static EventDispatcher& Instance();
    ~EventDispatcher();

    static void AddListener(const std::string& eventType, EventDelegate callback, Sender sender) {
        Instance().AddEventListener(eventType, std::move(callback), sender);
    }
    static void RemoveLisntener(const std::string& eventType, Sender sender) {
        Instance().RemoveEventLisntener(eventType, sender);
    }
    static void Dispatch(const std::string& eventType, const std::any& userdata, bool forcelocal) {
        forcelocal ? Instance().DispatchEvent(eventType, userdata) : Instance().SendEvent(eventType, userdata);
    }
    static bool HasListenr(const std::string& eventType) { return Instance().HasEventListener(eventType); }

    void AddEventListener(const std::string& eventType, EventDelegate callback, Sender sender);
    /// That sender's listeners; without a sender, all of them.
    void RemoveEventLisntener(const std::string& eventType, Sender sender);
    /// Calls, before it returns, the listeners that this app has now.
    void DispatchEvent(const std::string& eventType, const std::any& userdata);
    /// Through the core: the listeners of every app are called at the end of a frame.
    void SendEvent(const std::string& name, const std::any& arg);
    /// Also when the name's listeners have gone one by one.
    bool HasEventListener(const std::string& eventType) const;

    /// For the core. It never takes the event, so that other handlers see it too.
    bool EventHandler(EventCore& sender, const EventCore::EventCoreArgs& args);

private:
    friend class engine::Global<EventDispatcher>;

    struct EventHandlerCore {
        Sender sender;
        EventDelegate eh;
    };

    EventDispatcher();

    std::map<std::string, std::vector<EventHandlerCore>> eventHandlerDic;
};

}  // namespace OrvaneEngine
