#include "server/store.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "server/excerpt.h"
#include "server/message.h"

namespace littlesums::server {

using engine::Sha256;

namespace {

constexpr int64_t kSessionSeconds = 90 * 24 * 3600;
// Since its last use: as long as a browser keeps the phone's cookie.
constexpr int64_t kTokenSeconds = 400 * 24 * 3600;
constexpr int64_t kHour = 3600;

// Traces and device records need no session, so whatever arrives makes way for the newest within these budgets.
// Together with the pages that SQLite keeps spare and the journal of one change, they stay below 256 MiB.
constexpr int64_t kMaxTraces = 100'000;
constexpr int64_t kMaxTraceBytes = 160 << 20;
constexpr int64_t kMaxBundleBytes = 12 << 20;  // One change: what the journal holds while it is made.
constexpr int64_t kMaxDevices = 10'000;
constexpr int64_t kMaxDeviceBytes = 16 << 20;
constexpr int64_t kRowBytes = 64;  // What SQLite spends on a row besides its text, so that empty records count too.

// Rows count by their bytes, not by SQLite's characters.
const std::string kTraceBytes = fmt::format(
    "length(CAST(device AS BLOB)) + length(CAST(app_info AS BLOB)) + length(CAST(record AS BLOB)) + {}", kRowBytes);
const std::string kDeviceBytes = fmt::format("length(CAST(id AS BLOB)) + length(CAST(info AS BLOB)) + {}", kRowBytes);
constexpr char kValueBytes[] = "length(CAST(app_tag AS BLOB)) + length(CAST(key AS BLOB)) + length(CAST(data AS BLOB))";

// EXTRA also syncs the removal of the journal, without which a power cut could undo the last change.
constexpr char kSchema[] = R"(
    PRAGMA synchronous = EXTRA;
    BEGIN;
    CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, identity_hash TEXT UNIQUE);
    CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, account INTEGER, used INTEGER);
    CREATE TABLE IF NOT EXISTS sessions (hash TEXT PRIMARY KEY, account INTEGER, expires INTEGER, token TEXT);
    CREATE TABLE IF NOT EXISTS key_data (
        account INTEGER, app_tag TEXT, key TEXT, data TEXT, PRIMARY KEY (account, app_tag, key));
    CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, info TEXT);
    CREATE TABLE IF NOT EXISTS traces (id INTEGER PRIMARY KEY, device TEXT, app_info TEXT, record TEXT);
    CREATE TABLE IF NOT EXISTS usage (name TEXT PRIMARY KEY, count INTEGER, bytes INTEGER);
    CREATE TABLE IF NOT EXISTS accounts_made (creator TEXT, time INTEGER);
    COMMIT;
)";

int64_t Bytes(const std::string& text) { return std::ssize(text); }

Refusal DiskNearlyFull() {
    return {kInsufficientStorage, "the server's disk is nearly full; ask its owner to free some"};
}

}  // namespace

Store::Store(const std::string& data_folder, int64_t keep_free)
    : folder_(data_folder), path_(data_folder + "/server.db"), keep_free_(keep_free) {
    std::error_code error;
    std::filesystem::create_directories(data_folder, error);
    if (error) throw engine::Error("cannot use the data folder \"{}\": {}", data_folder, error.message());
}

Store::~Store() = default;

engine::Database& Store::Open() {
    if (!database_) {
        auto database = std::make_unique<engine::Database>(path_);
        database->Execute(kSchema);
        database->Transaction([&] {
            // A file written before tokens noted their last use and sessions their token. Those columns stay empty
            // in its rows: such a token counts as used when first pruned, and such a session counts for no token.
            for (const auto& [table, column, type] :
                 {std::tuple{"tokens", "used", "INTEGER"}, {"sessions", "token", "TEXT"}}) {
                if (database->Run("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {table, column}).empty()) {
                    database->Execute(fmt::format("ALTER TABLE {} ADD COLUMN {} {}", table, column, type));
                }
            }
            database->Execute(
                "CREATE INDEX IF NOT EXISTS sessions_of_token ON sessions (token);"
                "CREATE INDEX IF NOT EXISTS tokens_of_account ON tokens (account);");
            // Counted once, for a file that was written before the budgets were kept.
            for (const auto& [table, bytes] : {std::pair{"traces", &kTraceBytes}, {"devices", &kDeviceBytes}}) {
                if (!database->Run("SELECT 1 FROM usage WHERE name = ?", {table}).empty()) continue;
                database->Run(
                    fmt::format("INSERT INTO usage SELECT ?, COUNT(*), COALESCE(SUM({}), 0) FROM {}", *bytes, table),
                    {table});
            }
        });
        database_ = std::move(database);
    }
    return *database_;
}

bool Store::ShortOfSpace() {
    struct statvfs disk{};
    // A disk that cannot be asked is left to fail on its own.
    constexpr int64_t kUnknown = std::numeric_limits<int64_t>::max();
    const int64_t free =
        statvfs(folder_.c_str(), &disk) == 0
            ? static_cast<int64_t>(std::min<uint64_t>(uint64_t{disk.f_bavail} * disk.f_frsize, kUnknown))
            : kUnknown;
    const bool short_of_space = free < keep_free_;
    if (short_of_space != short_of_space_) {
        short_of_space_ = short_of_space;
        if (short_of_space) {
            engine::Log::Warning(
                "server: the disk of {} has {} MiB free, less than the {} MiB kept free: new accounts, traces and "
                "larger values are refused until there is more",
                folder_, free >> 20, keep_free_ >> 20);
        } else {
            engine::Log::Info("server: the disk of {} has room again", folder_);
            held_when_short_.clear();
            tokens_when_short_.clear();
        }
    }
    return short_of_space;
}

void Store::KeepReserve() {
    if (ShortOfSpace()) throw DiskNearlyFull();
}

AccountId Store::AccountOf(const std::string& identity, const std::string& creator, int64_t now) {
    std::lock_guard lock(mutex_);
    const std::string hash = Sha256(identity);
    const auto known = Open().Run("SELECT id FROM accounts WHERE identity_hash = ?", {hash});
    if (!known.empty()) return known.front().Int(0);

    KeepReserve();
    AccountId account = 0;
    Open().Transaction([&] {
        Open().Run("DELETE FROM accounts_made WHERE time <= ?", {now - kHour});
        if (Open().Run("SELECT COUNT(*) FROM accounts_made WHERE creator = ?", {creator}).front().Int(0) >=
            kAccountsPerAddressHour) {
            throw Refusal(kTooManyRequests, "this device has made too many accounts; try again in an hour");
        }
        account = Open().Run("INSERT INTO accounts (identity_hash) VALUES (?) RETURNING id", {hash}).front().Int(0);
        Open().Run("INSERT INTO accounts_made VALUES (?, ?)", {creator, now});
    });
    return account;
}

Login Store::LogIn(AccountId account, int64_t now) {
    std::lock_guard lock(mutex_);
    const std::string token = engine::RandomToken();
    const bool short_of_space = ShortOfSpace();
    Login login;
    Open().Transaction([&] {
        Prune(now);
        if (short_of_space) MakeWayForToken(account);
        Open().Run("INSERT INTO tokens (hash, account, used) VALUES (?, ?, ?)", {Sha256(token), account, now});
        constexpr char kUnusedLongest[] =
            "SELECT hash FROM tokens WHERE account = ? ORDER BY used DESC, rowid DESC LIMIT -1 OFFSET ?";
        Open().Run(fmt::format("DELETE FROM sessions WHERE token IN ({})", kUnusedLongest),
                   {account, kTokensPerAccount});
        Open().Run(fmt::format("DELETE FROM tokens WHERE hash IN ({})", kUnusedLongest), {account, kTokensPerAccount});
        login = StartSession(account, token, now, short_of_space);
    });
    // Counted once the login is on disk.
    if (short_of_space) tokens_when_short_[account].push_back(Sha256(token));
    return login;
}

Login Store::LogInAgain(AccountId account, const std::string& token, int64_t now) {
    std::lock_guard lock(mutex_);
    const std::string hash = Sha256(token);
    if (Open()
            .Run("SELECT 1 FROM tokens WHERE hash = ? AND account = ? AND (used IS NULL OR used > ?)",
                 {hash, account, now - kTokenSeconds})
            .empty()) {
        throw Refusal(kUnauthorized, "wrong token; log in again");
    }
    const bool short_of_space = ShortOfSpace();
    Login login;
    Open().Transaction([&] {
        Prune(now);
        Open().Run("UPDATE tokens SET used = ? WHERE hash = ?", {now, hash});
        login = StartSession(account, token, now, short_of_space);
    });
    return login;
}

void Store::Prune(int64_t now) {
    // The sessions of a lapsed token have expired long before it.
    Open().Run("DELETE FROM sessions WHERE expires <= ?", {now});
    Open().Run("UPDATE tokens SET used = ? WHERE used IS NULL", {now});
    Open().Run("DELETE FROM tokens WHERE used <= ?", {now - kTokenSeconds});
}

void Store::MakeWayForToken(AccountId account) {
    auto& made = tokens_when_short_[account];
    // Those that have made way since, or lapsed, count no more.
    std::erase_if(made, [&](const std::string& hash) {
        return Open().Run("SELECT 1 FROM tokens WHERE hash = ?", {hash}).empty();
    });
    if (std::ssize(made) < kTokensWhileShort) return;
    const auto unused_longest = std::ranges::min(made, {}, [&](const std::string& hash) {
        const auto row = Open().Run("SELECT used, rowid FROM tokens WHERE hash = ?", {hash}).front();
        return std::pair(row.Int(0), row.Int(1));
    });
    Open().Run("DELETE FROM sessions WHERE token = ?", {unused_longest});
    Open().Run("DELETE FROM tokens WHERE hash = ?", {unused_longest});
}

Login Store::StartSession(AccountId account, const std::string& token, int64_t now, bool short_of_space) {
    const Login login{account, token, engine::RandomToken(), now + kSessionSeconds};
    const std::string token_hash = Sha256(token);
    // On a short disk the new session takes the place of the token's oldest, in the same change, so that SQLite
    // reuses its room: the token's TV is the one that asks, and it uses the newest alone.
    if (short_of_space) {
        Open().Run(
            "DELETE FROM sessions WHERE rowid = (SELECT rowid FROM sessions WHERE token = ? ORDER BY rowid LIMIT 1)",
            {token_hash});
    }
    Open().Run(
        "DELETE FROM sessions WHERE token = ? AND rowid NOT IN "
        "(SELECT rowid FROM sessions WHERE token = ? ORDER BY rowid DESC LIMIT ?)",
        {token_hash, token_hash, kSessionsPerToken - 1});
    Open().Run("INSERT INTO sessions (hash, account, expires, token) VALUES (?, ?, ?, ?)",
               {Sha256(login.session_token), account, login.session_expires, token_hash});
    return login;
}

AccountId Store::AccountOfSession(const std::string& session_token, int64_t now) {
    std::lock_guard lock(mutex_);
    const auto rows =
        Open().Run("SELECT account FROM sessions WHERE hash = ? AND expires > ?", {Sha256(session_token), now});
    if (rows.empty()) throw Refusal(kUnauthorized, "wrong or expired session; log in again");
    return rows.front().Int(0);
}

void Store::SetValue(AccountId account, const std::string& app_tag, const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    const auto others = Open().Run(
        fmt::format(
            "SELECT COUNT(*), COALESCE(SUM({}), 0) FROM key_data WHERE account = ? AND NOT (app_tag = ? AND key = ?)",
            kValueBytes),
        {account, app_tag, key});
    const int64_t keys = others.front().Int(0) + 1,
                  bytes = others.front().Int(1) + Bytes(app_tag) + Bytes(key) + Bytes(value);
    if (keys > kMaxAccountKeys || bytes > kMaxAccountBytes) {
        engine::Log::Warning(
            "server: account {} is full: refused {}, which would make it {} keys and {} bytes (at most {} and {})",
            account, Excerpt(key), keys, bytes, kMaxAccountKeys, kMaxAccountBytes);
        throw Refusal(kTooLarge, fmt::format("this account may hold {} keys and {} bytes; this value would pass that",
                                             kMaxAccountKeys, kMaxAccountBytes));
    }
    if (bytes > kSmallAccountBytes) {
        const auto value_held = Open().Run(
            fmt::format("SELECT {} FROM key_data WHERE account = ? AND app_tag = ? AND key = ?", kValueBytes),
            {account, app_tag, key});
        const int64_t held = others.front().Int(1) + (value_held.empty() ? 0 : value_held.front().Int(0));
        // On a short disk, a value that the account holds may grow by the account's share of the reserve in all,
        // past what the account held at the first such growth, however many writes that takes: so the stars of the
        // families go on, and the reserve lasts.
        if (bytes > held && ShortOfSpace() &&
            (value_held.empty() ||
             bytes > held_when_short_.try_emplace(account, held).first->second + kReserveBytesPerAccount)) {
            throw DiskNearlyFull();
        }
    }
    Open().Run("REPLACE INTO key_data VALUES (?, ?, ?, ?)", {account, app_tag, key, value});
}

std::string Store::Value(AccountId account, const std::string& app_tag, const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto rows =
        Open().Run("SELECT data FROM key_data WHERE account = ? AND app_tag = ? AND key = ?", {account, app_tag, key});
    return rows.empty() ? "" : rows.front().Text(0);
}

void Store::AddTraces(const TraceBundle& bundle) {
    // The newest records of the bundle that fit.
    const int64_t fixed = Bytes(bundle.device_id) + Bytes(bundle.app_info) + kRowBytes;
    int64_t bytes = 0;
    auto first = bundle.records.end();
    while (first != bundle.records.begin()) {
        const int64_t more = fixed + Bytes(*std::prev(first));
        if (bundle.records.end() - first >= kMaxTraces || bytes + more > kMaxBundleBytes) break;
        bytes += more;
        --first;
    }
    const int64_t count = bundle.records.end() - first;

    std::lock_guard lock(mutex_);
    KeepReserve();
    Open().Transaction([&] {
        // A TV describes itself only in the first bundle of a run.
        if (!bundle.device_info.empty()) {
            const int64_t size = Bytes(bundle.device_id) + Bytes(bundle.device_info) + kRowBytes;
            const auto described =
                Open().Run(fmt::format("SELECT {} FROM devices WHERE id = ?", kDeviceBytes), {bundle.device_id});
            if (!described.empty()) {
                Open().Run("DELETE FROM devices WHERE id = ?", {bundle.device_id});
                Open().Run("UPDATE usage SET count = count - 1, bytes = bytes - ? WHERE name = 'devices'",
                           {described.front().Int(0)});
            }
            MakeRoom("devices", kDeviceBytes, 1, size, kMaxDevices, kMaxDeviceBytes);
            Open().Run("INSERT INTO devices VALUES (?, ?)", {bundle.device_id, bundle.device_info});
        }
        MakeRoom("traces", kTraceBytes, count, bytes, kMaxTraces, kMaxTraceBytes);
        for (auto record = first; record != bundle.records.end(); ++record) {
            Open().Run("INSERT INTO traces VALUES (NULL, ?, ?, ?)", {bundle.device_id, bundle.app_info, *record});
        }
    });
}

void Store::MakeRoom(const char* table, const std::string& row_bytes, int64_t count, int64_t bytes, int64_t max_count,
                     int64_t max_bytes) {
    const auto usage = Open().Run("SELECT count, bytes FROM usage WHERE name = ?", {table}).front();
    int64_t kept_count = usage.Int(0), kept_bytes = usage.Int(1);
    // The oldest rows go, a few at a time, until the new ones fit.
    while (kept_count > 0 && (kept_count + count > max_count || kept_bytes + bytes > max_bytes)) {
        const auto oldest =
            Open().Run(fmt::format("SELECT rowid, {} FROM {} ORDER BY rowid LIMIT 256", row_bytes, table));
        if (oldest.empty()) break;
        int64_t last = 0;
        for (const auto& row : oldest) {
            if (kept_count + count <= max_count && kept_bytes + bytes <= max_bytes) break;
            last = row.Int(0);
            --kept_count;
            kept_bytes -= row.Int(1);
        }
        Open().Run(fmt::format("DELETE FROM {} WHERE rowid <= ?", table), {last});
    }
    Open().Run("UPDATE usage SET count = ?, bytes = ? WHERE name = ?", {kept_count + count, kept_bytes + bytes, table});
}

}  // namespace littlesums::server
