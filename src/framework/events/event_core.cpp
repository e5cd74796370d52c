#include "framework/events/event_core.h"

#include <algorithm>

#include "framework/events/payload.h"
#include "framework/native/native.h"
#include "framework/orv_global.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(EventCoreHost, Component) {}

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kDefaultPort = 6746;

void Connect() {
    const auto params = OrvGlobal::getInstance<InitParams>(
        [] { return std::make_shared<InitParams>(InitParams{0, kLoopback, kDefaultPort}); });
    if (!params) return;
    try {
        const bool serves = params->role == static_cast<int>(Role::NONE);
        if (serves) Native_startEventServer(params->host_port);
        Native_startEventClient(serves ? kLoopback : params->host_ip.c_str(), params->host_port, params->role);
    } catch (const Native::NotFound& e) {
        Log::Info("{}", e.what());
    }
}

}  // namespace

EventCore& EventCore::Instance() {
    static Global<EventCore> instance;
    return *instance;
}

EventCore::EventCore() {
    Connect();
    EventCoreHost::Instance()->Run([this]() -> Task<> {
        for (;;) {
            Guard([this] { Step(); });
            co_await EndOfFrame();
        }
    });
}

void EventCore::SendEvent(const EventCoreArgs& args) {
    const std::string bytes = Tools::Serialize(args.evt);
    try {
        Native_sendEvent(args.isTemp, args.level, bytes.data(), static_cast<int32_t>(bytes.size()));
    } catch (const Native::NotFound&) {
        // Rebuilt, so that a handler gets the same types as through the service: a literal arrives as a std::string.
        argsCache.push_back({args.isTemp, args.level, Tools::Deserialize(bytes)});
    }
}

void EventCore::FinishEvent() {
    try {
        Native_finishEvent();
    } catch (const Native::NotFound& e) {
        Log::Info("{}", e.what());
    }
    _is_processing = false;
}

void EventCore::UnShiftHandler(EventCoreHandler handler) {
    _handlers.insert(_handlers.begin(), handler);
    Log::Info("Event UnShiftHandler, len = {}", _handlers.size());
}

void EventCore::ShiftHandler(EventCoreHandler handler) {
    const auto found = std::ranges::find(_handlers, handler);
    if (!_handlers.empty()) _handlers.erase(found == _handlers.end() ? _handlers.begin() : found);
    Log::Info("Event ShiftHandler, len = {}", _handlers.size());
}

void EventCore::Step() {
    if (_is_processing) return;
    std::optional<EventCoreArgs> args;
    try {
        args = FetchFromService();
    } catch (const Native::NotFound&) {
        args = FetchFromQueue();
    }
    if (!args) return;

    _is_processing = true;
    bool taken = false;
    Guard([&] { taken = Offer(*args); });
    if (!taken && _is_processing) FinishEvent();
}

std::optional<EventCore::EventCoreArgs> EventCore::FetchFromService() {
    int32_t temporary = 0, size = 0;
    uint16_t level = 0;
    auto ask = [&] {
        return Native_getEvent(&temporary, &level, _buf.data(), &size, static_cast<int32_t>(_buf.size()));
    };
    int32_t answer = ask();
    while (answer == Native::kBufferTooSmall && size > std::ssize(_buf)) {
        _buf = std::vector<char>(size);
        answer = ask();
    }
    if (answer < 0) return std::nullopt;

    const std::string bytes(_buf.begin(), _buf.begin() + std::clamp<ptrdiff_t>(size, 0, std::ssize(_buf)));
    const std::any payload = Tools::Deserialize(bytes);
    return EventCoreArgs{temporary != 0, level, payload.has_value() ? payload : bytes, answer};
}

std::optional<EventCore::EventCoreArgs> EventCore::FetchFromQueue() {
    if (argsCache.empty()) return std::nullopt;
    EventCoreArgs args = std::move(argsCache.front());
    argsCache.pop_front();
    args.flag = argsCache.empty() ? 0 : 1;
    return args;
}

bool EventCore::Offer(const EventCoreArgs& args) {
    // A handler may take others out of the chain, and their objects may then be gone.
    return std::ranges::any_of(std::vector(_handlers), [&](const EventCoreHandler& handler) {
        return std::ranges::count(_handlers, handler) > 0 && handler.call(handler.object, *this, args);
    });
}

}  // namespace OrvaneEngine
