#include "services/account/key_data.h"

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

std::string MirrorKey(const std::string& key) { return "key_data:" + key; }

AnonymousRecord RequestFor(const std::string& session, const std::string& key) {
    return {{"session_token", session}, {"app_tag", AppConfig::Tag}, {"key", key}};
}

/// A reply that arrives after a logout must not hand the account's value to the next user.
void Keep(const std::string& session, const std::string& key, const std::string& data) {
    if (State().s_session_token != session) return;
    Prefs::SetString(MirrorKey(key), data);
    (*s_key_data_cache)[key] = {data, Time::Now()};
}

Task<std::string> FetchData(std::string session, std::string key) {
    const std::string body = JsonMapper::ToJson(RequestFor(session, key));
    const std::string data = co_await Call("LoadData", "/ott/v1/get_key_data", body, {200, 202, 204});
    if (data.empty()) co_return Prefs::GetString(MirrorKey(key));
    Keep(session, key, data);
    co_return data;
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
    if (!IsLoggedIn()) co_return Prefs::SetString(MirrorKey(key), data);
    const std::string session = *State().s_session_token;
    AnonymousRecord body = RequestFor(session, key);
    body.Add({"data", data});
    co_await Call("SaveData", "/ott/v1/set_key_data", JsonMapper::ToJson(body));
    Keep(session, key, data);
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
