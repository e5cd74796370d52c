#include "services/account/key_data.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/global.h"
#include "engine/storage/prefs.h"
#include "framework/app_config.h"
#include "json/json_mapper.h"
#include "services/account/calls.h"
#include "services/account/login.h"

namespace CacheHelper {

using namespace engine;
using json::AnonymousRecord;
using json::JsonMapper;

namespace {

struct CacheItem {
    std::optional<std::string> data;
    double expire = 0;  ///< when it was stored
};

Global<std::map<std::string, CacheItem>> s_key_data_cache;
/// Keys that a save is under way for: the next waits, so that an older value cannot land after a newer one.
Global<std::set<std::string>> s_sending;

/// The keys whose mirror holds something that the server has not taken, as a JSON array.
constexpr const char* kUnsentKey = "key_data_unsent";

std::string MirrorKey(const std::string& key) { return "key_data:" + key; }
std::string Mirror(const std::string& key) { return Prefs::GetString(MirrorKey(key)); }

std::set<std::string> UnsentKeys() {
    return JsonMapper::TryToObject<std::set<std::string>>(Prefs::GetString(kUnsentKey))
        .value_or(std::set<std::string>());
}
bool IsUnsent(const std::string& key) { return UnsentKeys().contains(key); }
void SetUnsent(const std::string& key, bool unsent) {
    std::set<std::string> keys = UnsentKeys();
    if (unsent ? !keys.insert(key).second : keys.erase(key) == 0) return;
    Prefs::SetString(kUnsentKey, JsonMapper::ToJson(keys));
}

struct SendingGuard {
    explicit SendingGuard(std::string key) : key(std::move(key)) { s_sending->insert(this->key); }
    ~SendingGuard() { s_sending->erase(key); }
    SendingGuard(const SendingGuard&) = delete;
    SendingGuard& operator=(const SendingGuard&) = delete;
    std::string key;
};

AnonymousRecord RequestFor(const std::string& session, const std::string& key) {
    return {{"session_token", session}, {"app_tag", AppConfig::Tag}, {"key", key}};
}

/// Two values of one key, the second newer. When both are records of counts ({"0":3,"2":1}, the stars), each member
/// keeps the higher count, so that what one TV could not send never lowers what another saved; otherwise the newer
/// value stands.
std::string MergeData(const std::string& older, const std::string& newer) {
    using Counts = json::OrderedMap<int>;
    std::optional<Counts> merged = JsonMapper::TryToObject<Counts>(older);
    const std::optional<Counts> added = JsonMapper::TryToObject<Counts>(newer);
    if (!merged || !added) return newer;
    for (const auto& [name, count] : *added) {
        int& best = (*merged)[name];
        best = std::max(best, count);
    }
    return JsonMapper::ToJson(*merged);
}

/// A reply that arrives after a logout must not hand the account's value to the next user.
bool StillTheSession(const std::optional<std::string>& session) { return State().s_session_token == session; }

/// The server holds `data`. What the server has not taken yet stays on top of it, and stays marked, until the
/// server's value holds all of it.
std::string Keep(const std::string& session, const std::string& key, const std::string& data) {
    if (!StillTheSession(session)) return data;
    const std::string kept = IsUnsent(key) ? MergeData(data, Mirror(key)) : data;
    Prefs::SetString(MirrorKey(key), kept);
    (*s_key_data_cache)[key] = {kept, Time::Now()};
    if (kept == data) SetUnsent(key, false);
    return kept;
}

/// The server did not take `data`: the mirror keeps it, marked, for the next login or save to send.
void KeepUnsent(const std::optional<std::string>& session, const std::string& key, const std::string& data) {
    if (!StillTheSession(session)) return;
    const std::string kept = IsUnsent(key) ? MergeData(Mirror(key), data) : data;
    Prefs::SetString(MirrorKey(key), kept);
    SetUnsent(key, true);
    if (session) (*s_key_data_cache)[key] = {kept, Time::Now()};
}

Task<std::string> FetchData(std::string session, std::string key) {
    const std::string body = JsonMapper::ToJson(RequestFor(session, key));
    const std::string data = co_await Call("LoadData", "/ott/v1/get_key_data", body, {200, 202, 204});
    if (data.empty()) co_return Mirror(key);
    co_return Keep(session, key, data);
}

/// Saves `data` on the server, with whatever of this key the server has not taken before. That goes on top of the
/// server's own value, so that it cannot lower what another TV saved meanwhile.
Task<> Send(std::string session, std::string key, std::string data) {
    co_await Until([&] { return !s_sending->contains(key); });
    const SendingGuard sending(key);
    try {
        if (!StillTheSession(session)) throw Error("SaveData");  // logged out while an earlier save was under way
        if (IsUnsent(key)) data = MergeData(co_await FetchData(session, key), data);
        AnonymousRecord body = RequestFor(session, key);
        body.Add({"data", data});
        co_await Call("SaveData", "/ott/v1/set_key_data", JsonMapper::ToJson(body));
    } catch (const std::exception&) {
        KeepUnsent(session, key, data);
        throw;
    }
    Keep(session, key, data);
}

Task<> SendUnsent(std::string session) {
    for (const std::string& key : UnsentKeys()) {
        try {
            co_await Send(session, key, Mirror(key));
        } catch (const std::exception& error) {
            Log::Warning("{} is still waiting for the server: {}", key, error.what());
        }
    }
}

Task<> AddToSet(std::string key, std::vector<std::string> values, Callback<> cb_success, FailureCallback cb_fail) try {
    using Set = std::set<std::string>;
    Set all = JsonMapper::TryToObject<Set>(co_await LoadData(key, Freshness::FetchIfMissing)).value_or(Set());
    all.insert(values.begin(), values.end());
    co_await SaveData(key, JsonMapper::ToJson(all));
    cb_success();
} catch (const std::exception& error) {
    cb_fail(error.what());
}

}  // namespace

Task<> SaveData(std::string key, std::string data) {
    if (!IsLoggedIn()) co_return KeepUnsent(std::nullopt, key, data);
    co_await Send(*State().s_session_token, key, data);
    SendUnsentData();
}

void SendUnsentData() {
    if (IsLoggedIn() && !UnsentKeys().empty()) AppOwner().Run(SendUnsent(*State().s_session_token));
}

Task<std::string> LoadDataOrLocal(std::string key, Freshness force_update) try {
    co_return co_await LoadData(key, force_update);
} catch (const std::exception& error) {
    Log::Warning("{}: the server failed ({}), so this device's own value serves", key, error.what());
    co_return Mirror(key);
}

Task<std::string> LoadData(std::string key, Freshness force_update) {
    if (!IsLoggedIn()) co_return Prefs::GetString(MirrorKey(key));
    const CacheItem item = (*s_key_data_cache)[key];
    const auto data =
        co_await CachedOrFetched(force_update, item.data, item.expire, FetchData(*State().s_session_token, key));
    co_return data.value_or("");
}

Task<> SaveData(std::string key, std::string value, Callback<> cb_success, FailureCallback cb_fail) try {
    co_await SaveData(key, value);
    cb_success();
} catch (const std::exception& error) {
    cb_fail(error.what());
    throw;
}

Task<std::string> LoadData(std::string key, Callback<std::string> cb_success, FailureCallback cb_fail) try {
    const std::string value = co_await LoadData(key, Freshness::FetchIfMissing);
    cb_success(value);
    co_return value;
} catch (const std::exception& error) {
    cb_fail(error.what());
    throw;
}

void SaveDataByListAdd(std::string key, std::vector<std::string> values, Callback<> cb_success,
                       FailureCallback cb_fail) {
    AppOwner().Run(AddToSet(std::move(key), std::move(values), std::move(cb_success), std::move(cb_fail)));
}

void ForgetLoadedData() { s_key_data_cache->clear(); }

}  // namespace CacheHelper
