// The bridge to the host activity, and the analytics context that pages and games share.
// With no host set, the calls reach nobody. A failure inside the host reaches the caller.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "json/ordered_map.h"
#include "services/host_activity.h"

namespace CommunicationAppToAndroid {

using EventMap = json::OrderedMap<std::string>;

struct Context {
    std::string from_page;    ///< the page or unit the user came from
    std::string last_key;     ///< the menu button pressed last
    bool can_record = false;  ///< lets the sub-page stack record one back event
    bool startTime = false;   ///< the stopwatch runs
    float du_time = 0;        ///< its seconds
};

Context& State();
void SetHost(engine::Ref<HostActivity> host);

// Videos.

void PlayVideo(const std::string& url);
void PauseVideo(const std::string& text);
void ContinueVideo(const std::string& text);
void HideView();

// Analytics.

/// Records an event with the app's own tracer. Never throws.
void DurnayTracer(const std::string& event_id, const EventMap& dict);
/// Tells the host of an event. Unless that is "click_intro", `dict` gains a "userid" when it has none.
void OnEventOneParameterAndJson(const std::string& event_id, EventMap& dict);
inline void OnEventOneParameterAndJson(const std::string& event_id, EventMap&& dict) {
    OnEventOneParameterAndJson(event_id, dict);
}
/// The usual pair: DurnayTracer, then OnEventOneParameterAndJson.
void RecordEvent(const std::string& event_id, EventMap dict);
/// The value of the events' "timer" field: the local date and time.
std::string LocalTime();
void OnEventValue(const std::string& event_id, const EventMap& dict, int du);
void OnEventTwoParameter(const std::string& first, const std::string& second);
void OnEventTwoParameterAndJson(const std::string& first, const std::string& second, const EventMap& dict);

void Login(const std::string& third_party_name, const std::string& user_id);
void Logout();
void StartLevel(const std::string& level);
void FinishLevel(const std::string& level);
void FailLevel(const std::string& level);

/// The account of the cached account record, or -1.
int GetCurrentUserID();

/// Counts `du_time` up from 0, until StopTime or the end of the scene.
void StartTime();
void StopTime();

// The rest of the host.

/// The unit that the host asks for, once; -1 from then on, and for none.
int GetUnit();
void AndroidShowLog(const std::string& text);
void AskIfUseSDKLogin();
void AndroidADClose();
void AndroidMovieADShow(const std::string& value);

}  // namespace CommunicationAppToAndroid
