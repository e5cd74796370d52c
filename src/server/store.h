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
    /// What one account may hold, counting the bytes of the app tags, keys and values.
    static constexpr int64_t kMaxAccountKeys = 100;
    static constexpr int64_t kMaxAccountBytes = 1 << 20;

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

    /// Refuses a value that would take the account past its keys or bytes with 413, and logs why.
    void SetValue(AccountId account, const std::string& app_tag, const std::string& key, const std::string& value);
    /// Empty when there is none.
    std::string Value(AccountId account, const std::string& app_tag, const std::string& key);

    /// The oldest records and device descriptions make way, so that traces never fill the disk; so do the oldest
    /// records of a bundle that is too big on its own.
    void AddTraces(const TraceBundle& bundle);

private:
    engine::Database& Open();
    Login StartSession(AccountId account, const std::string& token, int64_t now);
    /// Drops the oldest rows of `table` until `count` more rows of `bytes` fit, and counts them in.
    void MakeRoom(const char* table, const std::string& row_bytes, int64_t count, int64_t bytes, int64_t max_count,
                  int64_t max_bytes);

    const std::string path_;
    std::mutex mutex_;
    std::unique_ptr<engine::Database> database_;
};

}  // namespace littlesums::server
