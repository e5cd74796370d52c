// What the server remembers, in one SQLite file: accounts, their values, and traces.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Database;
}

namespace littlesums::server {

using AccountId = int64_t;

/// What a TV holds after logging in.
struct Login {
    AccountId account_id = 0;
    std::string token;  ///< The TV keeps it, and trades it for a session at each start.
    std::string session_token;
    int64_t session_expires = 0;
};

struct TraceBundle {
    std::string device_id, device_info, app_info;
    std::vector<std::string> records;  ///< Each a JSON object.
};

/// Safe from any thread. A change is on disk when its call returns. Tokens and identities are stored hashed.
/// `now` is in Unix seconds.
class Store {
public:
    /// Makes the folder; the file is opened at first use, which keeps the disk out of start-up.
    explicit Store(const std::string& data_folder);
    ~Store();

    /// The account of a browser or a phone number, made when it is first seen.
    AccountId AccountOf(const std::string& identity);
    /// Logs one more TV in. The account's other TVs stay logged in.
    Login LogIn(AccountId account, int64_t now);
    /// A new session for a stored token; refuses a wrong one with 401. The token stays, so a lost reply costs nothing.
    Login LogInAgain(AccountId account, const std::string& token, int64_t now);
    /// Refuses an unknown or expired session with 401.
    AccountId AccountOfSession(const std::string& session_token, int64_t now);

    void SetValue(AccountId account, const std::string& app_tag, const std::string& key, const std::string& value);
    /// Empty when there is none.
    std::string Value(AccountId account, const std::string& app_tag, const std::string& key);

    /// The oldest records make way, so that traces never fill a TV's disk.
    void AddTraces(const TraceBundle& bundle);

private:
    engine::Database& Open();
    Login StartSession(AccountId account, const std::string& token, int64_t now);

    const std::string path_;
    std::mutex mutex_;
    std::unique_ptr<engine::Database> database_;
};

}  // namespace littlesums::server
