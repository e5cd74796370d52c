/*
 * Wraps one SQLite connection: opening, running statements and turning result codes into
 * exceptions. Both ways of opening meet in the private constructor, and nearly every SQLite call
 * after that passes its code through Check. Run prepares, binds, steps and finalizes within one
 * call, so no statement outlives it and rows come back as plain copies.
 */
#include "engine/storage/database.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/base/descriptor.h"
#include "engine/net/url.h"

namespace engine {
namespace {

constexpr int kLockWaitMilliseconds = 2000;

/// SQLite would make the file readable by everyone. Its journals take the mode of the file.
const std::string& CreatedPrivately(const std::string& path) {
    std::error_code ignored;  // opening reports it
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // O_EXCL makes this create the file only when it is missing; an existing one is left as it is,
    // mode included. The descriptor closes at once, and SQLite then opens the file by its path.
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    return path;
}

int Bind(sqlite3_stmt* statement, int position, const Database::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    // SQLITE_STATIC means that SQLite does not copy the text. The caller's parameters must outlive
    // the statement, and they do, as Run finalizes it before returning.
    return text ? sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8)
                : sqlite3_bind_int64(statement, position, std::get<int64_t>(value));
}

Database::Value Column(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) return sqlite3_column_int64(statement, column);
    // Whatever is not an integer arrives as bytes: a real 1.5 as the text "1.5", and NULL as a
    // null pointer with length 0, which makes an empty string.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return std::string(bytes, bytes + sqlite3_column_bytes(statement, column));
}

}  // namespace

Database::Database(const std::string& path) : Database(path, CreatedPrivately(path), SQLITE_OPEN_READWRITE) {}

Database Database::Frozen(const std::string& path) {
    // Encoded, since a "?" or "#" in the path would otherwise end the file name within the URI.
    return {path, "file:" + UrlEncode(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
}

Database::Database(std::string path, const std::string& name, int flags)
    : path_(std::move(path)), handle_(nullptr, sqlite3_close) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    // Owned before the check: a failed open usually still yields a handle, which has to be closed
    // and holds the message that Check reads.
    handle_.reset(handle);
    Check(result);
    // A lock held by another connection makes a statement wait up to this long before it fails as
    // busy.
    sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
}

void Database::Execute(const std::string& script) {
    Check(sqlite3_exec(handle_.get(), script.c_str(), nullptr, nullptr, nullptr));
}

std::vector<Database::Row> Database::Run(const std::string& statement, const std::vector<Value>& parameters) {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(handle_.get(), statement.c_str(), -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);
    // SQLite counts positions from 1, so `parameters[0]` goes to position 1.
    for (int i = 0; i < std::ssize(parameters); ++i) Check(Bind(prepared, i + 1, parameters[i]));

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(prepared); ++i) row.columns.push_back(Column(prepared, i));
    }
    Check(result);
    return rows;
}

void Database::Transaction(const std::function<void()>& changes) {
    // Takes the write lock at the start, so a busy database fails here, before `changes` has run.
    Execute("BEGIN IMMEDIATE");
    try {
        changes();
        Execute("COMMIT");
    } catch (...) {
        // Called directly, without Check, so that a failed rollback cannot replace the exception
        // being passed on.
        sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    const std::string message = fmt::format("{}: {}", path_, sqlite3_errmsg(handle_.get()));
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw DamagedDatabase(message);
    throw Error(message);
}

}  // namespace engine
