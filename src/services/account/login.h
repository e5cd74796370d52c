// The login. A TV logs in once by QR code and keeps the credential; at each start it trades that for a session.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/render/picture.h"
#include "services/account/freshness.h"

namespace CacheHelper {

struct Credential {
    int account_id = -1;  ///< -1 when there is none
    std::string token;
};

struct AccountInfo {
    int account_id = 0;
};

struct LoginState {
    std::optional<Credential> s_credential;      ///< loaded by the first GetCredential
    std::optional<std::string> s_session_token;  ///< never stored
    std::optional<AccountInfo> s_account_info;   ///< the record fetched last
    double s_account_info_expire = 0;            ///< when it was fetched
};

const LoginState& State();
inline bool IsLoggedIn() { return State().s_session_token.has_value(); }

Credential GetCredential();
/// Stores the credential and takes up the session. An account of 0 or less removes both, and the account record.
void SaveCredential(int account_id, std::string token, std::optional<std::string> session_token);

/// Hands over the QR picture, then asks the server every second until a phone has confirmed. Stop it to give up.
engine::Task<> Login(std::function<void(engine::PicturePtr)> cb_qrcode);
/// Logs in with the stored credential, trying three times. Without one it fails with "no credential".
engine::Task<> ReLogin();

/// None without a session.
engine::Task<std::optional<AccountInfo>> GetAccountInfo(Freshness force_update);

}  // namespace CacheHelper
