#include "server/store.h"

#include <filesystem>

#include "engine/base/digest.h"
#include "engine/storage/database.h"
#include "server/message.h"

namespace littlesums::server {

using engine::Sha256;

namespace {

constexpr int64_t kSessionSeconds = 90 * 24 * 3600;
constexpr int64_t kMaxTraces = 100'000;

// EXTRA also syncs the removal of the journal, without which a power cut could undo the last change.
constexpr char kSchema[] = R"(
    PRAGMA synchronous = EXTRA;
    BEGIN;
    CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, identity_hash TEXT UNIQUE);
    CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, account INTEGER);
    CREATE TABLE IF NOT EXISTS sessions (hash TEXT PRIMARY KEY, account INTEGER, expires INTEGER);
    CREATE TABLE IF NOT EXISTS key_data (
        account INTEGER, app_tag TEXT, key TEXT, data TEXT, PRIMARY KEY (account, app_tag, key));
    CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, info TEXT);
    CREATE TABLE IF NOT EXISTS traces (id INTEGER PRIMARY KEY, device TEXT, app_info TEXT, record TEXT);
    COMMIT;
)";

}  // namespace

Store::Store(const std::string& data_folder) : path_(data_folder + "/server.db") {
    std::error_code error;
    std::filesystem::create_directories(data_folder, error);
    if (error) throw engine::Error("cannot use the data folder \"{}\": {}", data_folder, error.message());
}

Store::~Store() = default;

engine::Database& Store::Open() {
    if (!database_) {
        auto database = std::make_unique<engine::Database>(path_);
        database->Execute(kSchema);
        database_ = std::move(database);
    }
    return *database_;
}

AccountId Store::AccountOf(const std::string& identity) {
    std::lock_guard lock(mutex_);
    const std::string hash = Sha256(identity);
    auto rows = Open().Run("SELECT id FROM accounts WHERE identity_hash = ?", {hash});
    if (rows.empty()) rows = Open().Run("INSERT INTO accounts (identity_hash) VALUES (?) RETURNING id", {hash});
    return rows.front().Int(0);
}

Login Store::LogIn(AccountId account, int64_t now) {
    std::lock_guard lock(mutex_);
    const std::string token = engine::RandomToken();
    Open().Run("INSERT INTO tokens VALUES (?, ?)", {Sha256(token), account});
    return StartSession(account, token, now);
}

Login Store::LogInAgain(AccountId account, const std::string& token, int64_t now) {
    std::lock_guard lock(mutex_);
    if (Open().Run("SELECT 1 FROM tokens WHERE hash = ? AND account = ?", {Sha256(token), account}).empty()) {
        throw Refusal(kUnauthorized, "wrong token; log in again");
    }
    return StartSession(account, token, now);
}

Login Store::StartSession(AccountId account, const std::string& token, int64_t now) {
    const Login login{account, token, engine::RandomToken(), now + kSessionSeconds};
    Open().Transaction([&] {
        Open().Run("DELETE FROM sessions WHERE expires <= ?", {now});
        Open().Run("INSERT INTO sessions VALUES (?, ?, ?)",
                   {Sha256(login.session_token), account, login.session_expires});
    });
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
    Open().Run("REPLACE INTO key_data VALUES (?, ?, ?, ?)", {account, app_tag, key, value});
}

std::string Store::Value(AccountId account, const std::string& app_tag, const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto rows =
        Open().Run("SELECT data FROM key_data WHERE account = ? AND app_tag = ? AND key = ?", {account, app_tag, key});
    return rows.empty() ? "" : rows.front().Text(0);
}

void Store::AddTraces(const TraceBundle& bundle) {
    std::lock_guard lock(mutex_);
    Open().Transaction([&] {
        // A TV describes itself only in the first bundle of a run.
        if (!bundle.device_info.empty()) {
            Open().Run("REPLACE INTO devices VALUES (?, ?)", {bundle.device_id, bundle.device_info});
        }
        for (const std::string& record : bundle.records) {
            Open().Run("INSERT INTO traces VALUES (NULL, ?, ?, ?)", {bundle.device_id, bundle.app_info, record});
        }
        Open().Run("DELETE FROM traces WHERE id <= (SELECT MAX(id) FROM traces) - ?", {kMaxTraces});
    });
}

}  // namespace littlesums::server
