// EventCore: the queue of events that this app shares with those on other devices, through the native library's
// event service. Without the library, events pass through a queue of its own.
//
// At the end of a frame it fetches at most one event and offers it to its handlers, the newest first. The one that
// takes it owns it, and nothing more is fetched, until it calls FinishEvent.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "framework/singleton_component.h"

namespace OrvaneEngine {

/// A device's place on the event service: with NONE it runs the server, otherwise it joins one elsewhere.
enum class Role { NONE, BOARD, PAD };

/// Owns the core's loop.
class EventCoreHost : public SingletonComponent<EventCoreHost> {};

class EventCore {
public:
    struct EventCoreArgs {
        bool isTemp = false;
        uint16_t level = 0;
        /// The payload (see payload.h). Plain bytes from the service arrive as a std::string.
        std::any evt;
        /// Set on delivery: the service's answer or, from the local queue, 1 when more events wait.
        int flag = 0;
    };

    /// A method of an object; it answers whether it takes the event. Take it out of the chain before the object goes.
    struct EventCoreHandler {
        void* object;
        bool (*call)(void* object, EventCore& sender, const EventCoreArgs& args);

        bool operator==(const EventCoreHandler&) const = default;
    };

    /// The handler that calls `object.EventHandler(sender, args)`.
    template <class T>
    static EventCoreHandler HandlerOf(T& object) {
        return {&object, [](void* self, EventCore& sender, const EventCoreArgs& args) {
                    return static_cast<T*>(self)->EventHandler(sender, args);
                }};
    }

    /// The first call connects to the service, as the registry's InitParams say.
    static EventCore& Instance();

    /// Throws, and sends nothing, when the payload cannot be serialized.
    void SendEvent(const EventCoreArgs& args);
    /// For the handler that took the event, once. An event whose handler throws is finished by the core.
    void FinishEvent();
    void UnShiftHandler(EventCoreHandler handler);
    /// When the chain does not hold this handler, its front one goes instead.
    void ShiftHandler(EventCoreHandler handler);

private:
    friend class engine::Global<EventCore>;

    EventCore();
    void Step();
    std::optional<EventCoreArgs> FetchFromService();
    std::optional<EventCoreArgs> FetchFromQueue();
    bool Offer(const EventCoreArgs& args);

    std::vector<EventCoreHandler> _handlers;
    std::deque<EventCoreArgs> argsCache;
    bool _is_processing = false;
    std::vector<char> _buf;
};

}  // namespace OrvaneEngine
