// From an event to its record, and on to the host.
#include <ctime>

#include "engine/base/device.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "json/json_mapper.h"
#include "services/account/login.h"
#include "services/analytics/trace_bundle.h"
#include "services/communication_app_to_android.h"
#include "services/trace_helper.h"

namespace TraceHelper {

using namespace engine;

namespace {

namespace bridge = CommunicationAppToAndroid;

struct Event {
    std::string tags;
    // None differs from an empty set: with none, the record's msg is an empty text, otherwise it
    // is JSON.
    std::optional<Parameters> param;

    bool NamesAccount() const { return tags == "page_login" && param && param->contains("account_id"); }

    int Integer(std::string_view key) const {
        // The copy needs a name, because the pointer below points into it. A value of another type
        // throws, and Report then logs the event.
        const Parameters entries = param.value_or(Parameters());
        const int* number = std::get_if<int>(&entries.at(key));
        if (!number) throw Error("\"{}\" is not an integer", key);
        return *number;
    }
};

Global<std::vector<Event>> s_back_stack;

// Merges lambdas into one visitor. For a null the monostate overload wins, as a plain function is
// preferred to an equally good template.
template <class... Handlers>
struct Cases : Handlers... {
    using Handlers::operator()...;
};

// The host takes texts, so null becomes "" here, where JsonOf keeps it as null.
std::string TextOf(const Value& value) {
    return std::visit(Cases{[](std::monostate) { return std::string(); },
                            [](const auto& present) { return fmt::format("{}", present); }},
                      value);
}

std::string JsonOf(const Parameters& param) {
    json::AnonymousRecord record;
    for (const auto& [key, value] : param) {
        std::visit(Cases{[&](std::monostate) { record.Add({key, json::JsonData()}); },
                         [&](const auto& present) { record.Add({key, present}); }},
                   value);
    }
    return json::JsonMapper::ToJson(record);
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Room for 20 characters and the closing zero; strftime returns 20, the length without that
    // zero.
    char text[sizeof "2000-01-01T00:00:00Z"];
    return {text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", gmtime_r(&now, &utc))};
}

Record RecordOf(const Event& event) {
    Record record{.create_time = UtcNow(), .tags = event.tags, .msg = event.param ? JsonOf(*event.param) : ""};
    Log::Debug("    Trace: '{}', '{}'", event.tags, event.param ? record.msg : "null");
    // A login event names its own user, so it needs no fetched account record. For other events
    // that record decides; without it user_type and user_id stay at -1.
    if (event.NamesAccount() || CacheHelper::State().s_account_info) {
        record.user_type = 0;
        record.user_id = event.NamesAccount() ? event.Integer("account_id") : bridge::GetCurrentUserID();
    }
    return record;
}

void CallHost(const Record& record, const Event& event) {
    bridge::EventMap map{{"timestamp", record.create_time},
                         {"userid", record.user_type < 0 ? Device().unique_id : std::to_string(record.user_id)}};
    // The event's own parameters come last and replace a timestamp or userid of the same name.
    for (const auto& [key, value] : event.param.value_or(Parameters())) map[key] = TextOf(value);

    // What is added here reaches only the host, as the record is already queued. The special calls
    // come before the general event. For "class_out", type 1 finishes the level and any other
    // integer fails it.
    if (event.tags == "click_activate") {
        map["versionid"] = AppInfo();
        map["equipmentid"] = Device().unique_id;
        map["channelid"] = ChannelName();
    } else if (event.NamesAccount()) {
        bridge::Login("Weixin", map.at("userid"));
    } else if (event.tags == "exit") {
        bridge::Logout();
    } else if (event.tags == "class_enter") {
        bridge::StartLevel(map.at("classid"));
    } else if (event.tags == "class_out") {
        (event.Integer("type") == 1 ? bridge::FinishLevel : bridge::FailLevel)(map.at("classid"));
    }
    bridge::OnEventOneParameterAndJson(event.tags, map);
}

enum class Audience { Server, ServerAndHost };

// The order decides what survives a failure. If RecordOf throws, nothing is queued or passed on;
// if CallHost throws, say for a "class_out" whose type is a text, the record is already queued for
// the server. The exception is logged and does not reach the code that reported the event.
void Report(const Event& event, Audience audience) try {
    const Record record = RecordOf(event);
    AddTrace(record);
    if (audience == Audience::ServerAndHost) CallHost(record, event);
} catch (const std::exception& error) {
    Log::Warning("    Trace Error: {}: {}", event.tags, error.what());
}

}  // namespace

void TraceNoHost(const std::string& tags) { Report({tags}, Audience::Server); }
void TraceNoHost(const std::string& tags, const Parameters& param) { Report({tags, param}, Audience::Server); }
void Trace(const std::string& tags) { Report({tags}, Audience::ServerAndHost); }
void Trace(const std::string& tags, const Parameters& param) { Report({tags, param}, Audience::ServerAndHost); }

// Only remembered here; the record and its time are made when TraceNaviBack takes the event off.
void TraceWhenBack(const std::string& tags) { s_back_stack->push_back({tags}); }
void TraceWhenBack(const std::string& tags, const Parameters& param) { s_back_stack->push_back({tags, param}); }

void CancelTraceWhenBack() {
    if (s_back_stack->empty()) return Log::Warning("    Trace Warning: CancelTraceWhenBack empty stack");
    s_back_stack->pop_back();
}

void TraceNaviBack() {
    // Going back with nothing remembered is normal, so unlike CancelTraceWhenBack this gives no
    // warning.
    if (s_back_stack->empty()) return;
    const Event event = std::move(s_back_stack->back());
    s_back_stack->pop_back();
    Report(event, Audience::ServerAndHost);
}

}  // namespace TraceHelper
