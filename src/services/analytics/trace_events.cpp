// The named events, and the lesson part and play-together phase whose durations they report.
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "services/account/login.h"
#include "services/trace_helper.h"

namespace TraceHelper {

using namespace engine;

namespace {

struct LessonPart {
    std::string id;
    double start_time;
    std::optional<double> together_start_time;  ///< set while a play-together phase is open
};

// At most one part is open at a time; empty means outside any part.
Global<std::optional<LessonPart>> s_current_class;
Global<Value> s_last_login_from;
Global<std::function<std::vector<int>()>> location_source;

Value CurrentId() { return *s_current_class ? Value((*s_current_class)->id) : Value(); }

void Warn(std::string_view problem) { Log::Warning("    Trace Warning: {}", problem); }

// Positions count from 0 and names from 1: {2, 1} gives "class_03_02". Without a source, or with a
// list that is not two numbers long, there is no id.
std::optional<std::string> IdAtLocation() {
    const std::vector<int> location = *location_source ? (*location_source)() : std::vector<int>();
    if (location.size() != 2) return std::nullopt;
    return fmt::format("class_{:02}_{:02}", location[0] + 1, location[1] + 1);
}

}  // namespace

void ClickLogin(const std::string& from) {
    *s_last_login_from = from;
    Trace("page_login", {{"from", from}});
}

void Login() {
    // Read at the time of the call, so the credential has to be saved by then; without one the
    // event carries -1. The account_id entry is what makes the host hear of a login, which
    // ClickLogin's event of the same name does not.
    const int account_id = CacheHelper::GetCredential().account_id;
    Trace("page_login", {{"from", *s_last_login_from}, {"login_info", "yes"}, {"account_id", account_id}});
}

void Logout() { Trace("exit", {{"exit_info", "yes"}}); }

void ClickUnit(int unit, int type) {
    Trace("click_class", {{"classid", fmt::format("class_{:02}", unit)}, {"type", type}});
}

void SetLocationSource(std::function<std::vector<int>()> location) { *location_source = std::move(location); }

void ClassIn(const std::optional<std::string>& class_name) {
    // A part left open is dropped with a warning and sends no "class_out", even when no new part
    // follows.
    if (std::exchange(*s_current_class, std::nullopt)) Warn("ClassIn prev class not out");
    const std::optional<std::string> id = class_name ? class_name : IdAtLocation();
    if (!id) return Warn("ClassIn not in class");
    *s_current_class = {*id, Time::Now()};
    Trace("class_enter", {{"classid", *id}});
}

void ClassOut(int type) {
    auto& part = *s_current_class;
    if (!part) return Warn("ClassOut no current class");
    // Must come before the reset, because the phase is stored inside the part and reports its id.
    if (part->together_start_time) ExitPlayTogether();
    Trace("class_out", {{"classid", part->id}, {"type", type}, {"time", Time::Now() - part->start_time}});
    part.reset();
}

// Outside a part the classid goes out as null.
void ClickPlayTogether() { Trace("click_play_together", {{"classid", CurrentId()}}); }

void EnterPlayTogether() {
    auto& part = *s_current_class;
    if (!part || part->together_start_time) return Warn("EnterPlayTogether in wrong state");
    part->together_start_time = Time::Now();
    Trace("play_together", {{"classid", part->id}});
}

void ExitPlayTogether() {
    auto& part = *s_current_class;
    if (!part || !part->together_start_time) return Warn("ExitPlayTogether in wrong state");
    Trace("exit_play_together", {{"classid", part->id}, {"time", Time::Now() - *part->together_start_time}});
    part->together_start_time.reset();
}

void TraceCECRA(int index) {
    // Taken first, because ClassOut empties the part. Index 0 gives type 1 and leaves the part
    // open; 3 gives type 2 and -1 gives type 3, and both close it.
    const Value id = CurrentId();
    const int type = index == 0 ? 1 : index > 0 ? 2 : 3;
    if (index != 0) ClassOut(type);
    Trace("page_cecra", {{"classid", id}, {"type", type}});
}

}  // namespace TraceHelper
