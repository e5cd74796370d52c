// What the server remembers, in one SQLite file: accounts, their values, and traces.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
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
    /// A QR login needs no secret, so each address may make only so many accounts in an hour, counted in the file.
    static constexpr int64_t kAccountsPerAddressHour = 20;
    /// Once the disk is short of space, an account may still grow to this: a child's stars take less than a tenth.
    static constexpr int64_t kSmallAccountBytes = 16 << 10;
    /// And the values that a larger one holds may still grow by this much in all, past what it held at its first such
    /// growth on the short disk: as much as a child's stars take.
    static constexpr int64_t kReserveBytesPerAccount = 1 << 10;
    /// A TV uses only the newest session of its token; the oldest make way.
    static constexpr int64_t kSessionsPerToken = 8;
    /// Each login leaves a token, so the tokens that have gone unused the longest make way, with their sessions.
    static constexpr int64_t kTokensPerAccount = 32;
    /// Once the disk is short of space, each account may gain this many tokens, with a session each: what its share
    /// of the reserve holds. A further login by QR code or phone takes the place of the one of them used longest ago.
    static constexpr int64_t kTokensWhileShort = 2;

    /// Makes the folder; the file is opened at first use, which keeps the disk out of start-up. What would grow the
    /// file is refused with 507 once the folder's disk has less than `keep_free` bytes free, but for logins, which
    /// then mostly take the place of older ones, accounts within `kSmallAccountBytes` and a little growth of the
    /// values of the others, so that the families already there keep working.
    explicit Store(const std::string& data_folder, int64_t keep_free = 0);
    ~Store();

    /// The account of a browser or a phone number, made when it is first seen, by the client at the address
    /// `creator`; refuses with 429 when that address has made its accounts of the hour already, and with 507 when
    /// the disk is short of space.
    AccountId AccountOf(const std::string& identity, const std::string& creator, int64_t now);
    /// Logs one more TV in. The account's other TVs stay logged in; but once the account has been given
    /// `kTokensWhileShort` tokens since the disk became short of space, the one of those used longest ago makes way,
    /// with its sessions.
    Login LogIn(AccountId account, int64_t now);
    /// A new session for a stored token; refuses a wrong or lapsed one with 401. The token stays, so a lost reply
    /// costs nothing. A token lapses when no TV has used it for 400 days. On a short disk, the new session takes the
    /// place of the token's oldest.
    Login LogInAgain(AccountId account, const std::string& token, int64_t now);
    /// Refuses an unknown or expired session with 401.
    AccountId AccountOfSession(const std::string& session_token, int64_t now);

    /// Refuses a value that would take the account past its keys or bytes with 413, and logs why. When the disk is
    /// short of space, refuses with 507 one that would take the account past `kSmallAccountBytes` and past what it
    /// holds, unless it replaces a value and keeps the account within `kReserveBytesPerAccount` of what it held at
    /// its first such growth since.
    void SetValue(AccountId account, const std::string& app_tag, const std::string& key, const std::string& value);
    /// Empty when there is none.
    std::string Value(AccountId account, const std::string& app_tag, const std::string& key);

    /// The oldest records and device descriptions make way, so that traces never fill the disk; so do the oldest
    /// records of a bundle that is too big on its own. Refused with 507 when the disk is short of space.
    void AddTraces(const TraceBundle& bundle);

private:
    engine::Database& Open();
    /// Whether the disk has less than the reserve free; says so in the log when that changes.
    bool ShortOfSpace();
    /// Refuses with 507 when the disk is short of space.
    void KeepReserve();
    /// Drops the sessions and tokens that have expired.
    void Prune(int64_t now);
    /// On a short disk: drops the token of `account` used longest ago of those made meanwhile, with its sessions,
    /// once it has made `kTokensWhileShort`.
    void MakeWayForToken(AccountId account);
    Login StartSession(AccountId account, const std::string& token, int64_t now, bool short_of_space);
    /// Drops the oldest rows of `table` until `count` more rows of `bytes` fit, and counts them in.
    void MakeRoom(const char* table, const std::string& row_bytes, int64_t count, int64_t bytes, int64_t max_count,
                  int64_t max_bytes);

    const std::string folder_, path_;
    const int64_t keep_free_;
    std::mutex mutex_;
    std::unique_ptr<engine::Database> database_;
    bool short_of_space_ = false;  ///< When last looked.
    /// While the disk is short of space: what each account past `kSmallAccountBytes` held when a value of it first
    /// grew. No account is made meanwhile, so this holds at most one entry for each account there was.
    std::unordered_map<AccountId, int64_t> held_when_short_;
    /// While the disk is short of space: the hashes of the tokens that each account has been given meanwhile.
    std::unordered_map<AccountId, std::vector<std::string>> tokens_when_short_;
};

}  // namespace littlesums::server
