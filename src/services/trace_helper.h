// The app's own analytics. Events wait in one bundle, which goes to the server at most every three seconds, and stay
// there until the server has taken them. No call throws: a failure is logged.
//
//     TraceHelper::Trace("click_intro", {{"intro_info", "back"}});
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/ordered_map.h"

namespace TraceHelper {

using Value = std::variant<std::monostate, std::string, int, double>;
using Parameters = json::OrderedMap<Value>;

/// Records an event.
void TraceNoHost(const std::string& tags);
void TraceNoHost(const std::string& tags, const Parameters& param);
/// Records an event and tells the host of it.
void Trace(const std::string& tags);
void Trace(const std::string& tags, const Parameters& param);
/// Sends what is waiting now, unless an upload is under way.
void Flush();

// A stack of events to be traced when the user goes back.

void TraceWhenBack(const std::string& tags);
void TraceWhenBack(const std::string& tags, const Parameters& param);
void CancelTraceWhenBack();
void TraceNaviBack();

// Named events.

void ClickLogin(const std::string& from);
void Login();
void Logout();
void ClickUnit(int unit, int type);

/// Tells ClassIn where the lesson navigator stands: {unit, part}, from 0, inside a lesson part.
void SetLocationSource(std::function<std::vector<int>()> location);
/// A lesson part begins; without a name, the one where the navigator stands.
void ClassIn(const std::optional<std::string>& class_name = std::nullopt);
/// It ends: type 1 is finished, any other is given up.
void ClassOut(int type);
void ClickPlayTogether();
void EnterPlayTogether();
void ExitPlayTogether();
/// A choice on the pause page: 0 stays in the part, any other leaves it.
void TraceCECRA(int index);

}  // namespace TraceHelper
