/*
 * Passes the app's calls on to a host object and keeps the shared analytics context, both in one
 * global Bridge. Host calls go through a reference that is tested first, so without a host they
 * have no effect beyond their log lines. RecordEvent feeds two receivers, the tracer and then the
 * host. StartTime creates a node whose component adds up frame times in the context until the
 * running flag is cleared.
 */
#include "services/communication_app_to_android.h"

#include <fmt/chrono.h>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "json/json_mapper.h"
#include "services/account/login.h"
#include "services/trace_helper.h"

namespace CommunicationAppToAndroid {

using namespace engine;
using json::JsonMapper;

namespace {

struct Bridge {
    Context context;
    Ref<HostActivity> host;
    Ref<Node> ticker;
};

Global<Bridge> bridge;

// Adds each frame's time to du_time while startTime is set. StopTime just clears the flag; the
// node then removes itself at its next update, and du_time keeps its value until the next
// StartTime.
class Ticker : public Component {
    void OnUpdate() override {
        if (State().startTime) {
            State().du_time += Time::Delta();
        } else {
            Self()->Destroy();
        }
    }
};

void Announce(std::string_view call, std::string_view detail = "") {
    Log::Debug("调用Android{}接口----------------{}", call, detail);
}

// Sends a call by name. The arguments are all strings, so callers turn maps into JSON and numbers
// into decimal text first.
void Notify(const std::string& method, const std::vector<std::string>& arguments = {}) {
    if (bridge->host) bridge->host->Notify(method, arguments);
}

}  // namespace

Context& State() { return bridge->context; }
void SetHost(Ref<HostActivity> host) { bridge->host = host; }

void PlayVideo(const std::string& url) {
    if (bridge->host) bridge->host->PlayVideo(url);
}

void PauseVideo(const std::string& text) {
    if (bridge->host) bridge->host->PauseVideo(text);
}

void ContinueVideo(const std::string& text) {
    if (bridge->host) bridge->host->ContinueVideo(text);
}

void HideView() {
    if (bridge->host) bridge->host->HideView();
}

// The tracer has a value type of its own, so the entries are copied one by one, each string
// becoming a Value.
void DurnayTracer(const std::string& event_id, const EventMap& dict) {
    TraceHelper::Parameters copy;
    for (const auto& [key, value] : dict) copy[key] = value;
    TraceHelper::TraceNoHost(event_id, copy);
}

void OnEventOneParameterAndJson(const std::string& event_id, EventMap& dict) {
    if (event_id != "click_intro") dict.insert({"userid", std::to_string(GetCurrentUserID())});
    // Logged before the host is called, so the log shows the event even when the host throws.
    Announce("一个参数和Json的", "event:" + event_id);
    for (const auto& [key, value] : dict) Log::Debug("key:{}  value:{}", key, value);
    Notify("OnEventOneParameterAndJson", {event_id, JsonMapper::ToJson(dict)});
}

// Takes the map by value because the second call may add "userid" to it: the caller's map stays
// unchanged. The tracer comes first and so gets the event without that addition.
void RecordEvent(const std::string& event_id, EventMap dict) {
    DurnayTracer(event_id, dict);
    OnEventOneParameterAndJson(event_id, dict);
}

// The fields have fixed widths and run from year to second, so texts sort by local time.
std::string LocalTime() { return fmt::format("{:%Y/%m/%d %H:%M:%S}", fmt::localtime(std::time(nullptr))); }

void OnEventValue(const std::string& event_id, const EventMap& dict, int du) {
    Announce("计数");
    Notify("OnEventValue", {event_id, JsonMapper::ToJson(dict), std::to_string(du)});
}

void OnEventTwoParameter(const std::string& first, const std::string& second) {
    Announce("两个参数的");
    Notify("OnEventTwoParameter", {first, second});
}

void OnEventTwoParameterAndJson(const std::string& first, const std::string& second, const EventMap& dict) {
    Announce("两个参数和Json的");
    Notify("OnEventTwoParameterAndJson", {first, second, JsonMapper::ToJson(dict)});
}

void Login(const std::string& third_party_name, const std::string& user_id) {
    Announce("登录", user_id);
    Notify("Login", {third_party_name, user_id});
}

void Logout() {
    Announce("登出");
    Notify("Logout");
}

void StartLevel(const std::string& level) {
    Announce("开始关卡");
    Notify("StartLevel", {level});
}

void FinishLevel(const std::string& level) {
    Announce("完成关卡");
    Notify("FinishLevel", {level});
}

void FailLevel(const std::string& level) {
    Announce("失败关卡");
    Notify("FailLevel", {level});
}

int GetCurrentUserID() {
    const auto& account = CacheHelper::State().s_account_info;
    return account ? account->account_id : -1;
}

void StartTime() {
    State().startTime = true;
    State().du_time = 0;
    // After StopTime and StartTime within one frame, the old ticker would find the flag set again
    // and live on. Two tickers would then count every second twice, so the old one goes at once.
    if (bridge->ticker) bridge->ticker->DestroyNow();
    bridge->ticker = Node::Create("Stopwatch");
    bridge->ticker->Add<Ticker>();
}

void StopTime() { State().startTime = false; }

// Reading uses the value up: an index of 2 is returned as 2, and the host is left with -1 until it
// sets another.
int GetUnit() { return bridge->host ? std::exchange(bridge->host->index, -1) : -1; }

void AndroidShowLog(const std::string& text) { Notify("_QZ_ShowLog", {text}); }
void AskIfUseSDKLogin() { Notify("_QZ_UseSDKLogin"); }
void AndroidADClose() { Notify("_AndroidADClose"); }

void AndroidMovieADShow(const std::string& value) {
    Log::Warning("通知Eclipse调起_MovieAdShow接口");
    Notify("_MovieAdShow", {value});
}

}  // namespace CommunicationAppToAndroid
