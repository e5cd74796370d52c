/*
 * Turns a confirmed QR code or a stored credential into a session, and keeps the one LoginState
 * behind State(). Login and ReLogin both end in AcceptLogin, which hands the reply's three values
 * to SaveCredential, where the credential is written to ProtectedStore. The session token stays in
 * memory, so a new process has none until a login succeeds. GetAccountInfo needs that token and
 * caches what it fetches in the same state.
 */
#include "services/account/login.h"

#include "engine/base/global.h"
#include "engine/storage/prefs.h"
#include "framework/app_config.h"
#include "json/json_mapper.h"
#include "services/account/calls.h"
#include "services/account/key_data.h"

namespace CacheHelper {

using namespace engine;
using json::AnonymousRecord;
using json::JsonMapper;

namespace {

constexpr const char* kAccountIdKey = "credential.account_id";
constexpr const char* kTokenKey = "credential.token";
constexpr int kAttempts = 3;
constexpr double kSecondsBetweenAttempts = 3;
constexpr double kSecondsBetweenPolls = 1;

Global<LoginState> state;

struct QrReply {
    std::string url, session;
    JSON_MEMBERS(url, session)
};

struct LoginReply {
    std::optional<int> account_id;
    std::optional<std::string> token, session_token;
    JSON_MEMBERS(account_id, token, session_token)
};

struct AccountReply : AccountInfo {
    JSON_MEMBERS(account_id)
};

void AcceptLogin(const std::string& body) {
    const auto reply = JsonMapper::ToObject<LoginReply>(body);
    // Taken for "no account", a stray 200 would cost the TV its credential.
    if (!reply.account_id || !reply.token || !reply.session_token) throw Error("the server's reply holds no login");
    SaveCredential(*reply.account_id, *reply.token, reply.session_token);
}

// A picture that cannot be decoded does not end the login: the error is logged, a 2 by 2 bitmap
// takes its place, and polling still starts.
PicturePtr QrPicture(const std::string& bytes) {
    constexpr const char* kName = "the login code";
    try {
        return Picture::FromBitmap(Bitmap::Decode(bytes, kName), kName, true);
    } catch (const Error& error) {
        Log::Warning("{}", error.what());
        return Picture::FromBitmap(Bitmap(2, 2), kName);
    }
}

// A 202 means no confirmation yet and leads to another round; a status other than 200 and 202
// throws. The loop has no limit of its own, so an endless run of 202 keeps it going until the
// caller stops it.
Task<> PollUntilConfirmed(std::string session) {
    const std::string body = JsonMapper::ToJson(AnonymousRecord{{"session", session}});
    for (;;) {
        const ResponseData reply = co_await Post("Login/2", "/ott/v1/get_wxpublic_code_result", body);
        if (reply.status_code == 200) co_return AcceptLogin(reply.data);
        if (reply.status_code != 202) throw Error("Login/2");
        co_await Seconds(kSecondsBetweenPolls);
    }
}

Task<AccountInfo> FetchAccountInfo(std::string session) {
    const AnonymousRecord body{{"session_token", session}, {"app_tag", AppConfig::Tag}};
    const std::string reply = co_await Call("GetAccountInfo", "/ott/v1/get_account_info", JsonMapper::ToJson(body));
    const AccountInfo info = JsonMapper::ToObject<AccountReply>(reply);
    // The session may have changed during the wait. A record fetched for an earlier one is still
    // returned but not cached, so it cannot pass for the present account's.
    if (state->s_session_token == session) {  // not after a logout
        state->s_account_info = info;
        state->s_account_info_expire = Time::Now();
    }
    co_return info;
}

}  // namespace

const LoginState& State() { return *state; }

// Reads the store once and then answers from memory. Without a stored id the result has account_id
// -1, which ReLogin tests for.
Credential GetCredential() {
    if (!state->s_credential) {
        state->s_credential = {ProtectedStore::GetInt(kAccountIdKey, -1), ProtectedStore::GetString(kTokenKey)};
    }
    return *state->s_credential;
}

void SaveCredential(int account_id, std::string token, std::optional<std::string> session_token) {
    if (account_id > 0) {
        ProtectedStore::SetString(kTokenKey, token);
        ProtectedStore::SetInt(kAccountIdKey, account_id);
        state->s_credential = {account_id, std::move(token)};
        state->s_session_token = std::move(session_token);
        // Comes after the session token is set, because unsent values go to the server only when
        // logged in.
        SendUnsentData();
    } else {
        ProtectedStore::DeleteKey(kAccountIdKey);
        ProtectedStore::DeleteKey(kTokenKey);
        *state = {};
    }
    ProtectedStore::Save();
}

Task<> Login(std::function<void(PicturePtr)> cb_qrcode) {
    const auto qr = JsonMapper::ToObject<QrReply>(co_await Call("Login/1", "/ott/v1/get_wxpublic_code", ""));
    const std::string proxy_body = JsonMapper::ToJson(AnonymousRecord{{"url", qr.url}});
    cb_qrcode(QrPicture(co_await Call("Login/1.5", "/ott/v1/proxy", proxy_body)));
    // Each attempt polls with the same session, so the code already on screen stays in use.
    co_await RetryWithDelay([&] { return PollUntilConfirmed(qr.session); }, kAttempts, kSecondsBetweenAttempts);
    Log::Info("Login Done");
}

Task<> ReLogin() {
    const Credential credential = GetCredential();
    if (credential.account_id < 0) throw Error("no credential");
    const AnonymousRecord body{{"account_id", credential.account_id}, {"token", credential.token}};
    const auto attempt = [&]() -> Task<> {
        // AcceptLogin runs inside the attempt, so an incomplete reply fails the attempt just as a
        // failed call does.
        AcceptLogin(co_await Call("ReLogin", "/ott/v1/login", JsonMapper::ToJson(body)));
    };
    co_await RetryWithDelay(attempt, kAttempts, kSecondsBetweenAttempts);
    Log::Info("ReLogin Done");
}

Task<std::optional<AccountInfo>> GetAccountInfo(Freshness force_update) {
    if (!IsLoggedIn()) co_return std::nullopt;
    co_return co_await CachedOrFetched(force_update, state->s_account_info, state->s_account_info_expire,
                                       FetchAccountInfo(*state->s_session_token));
}

}  // namespace CacheHelper
