// One SQLite file.
//
//     Database database(path);
//     database.Execute("CREATE TABLE IF NOT EXISTS stars (unit INTEGER, count INTEGER)");
//     for (const auto& row : database.Run("SELECT count FROM stars WHERE unit = ?", {unit})) sum += row.Int(0);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/error.h"

struct sqlite3;

namespace engine {

/// The file is not a database, or no longer a whole one.
struct DamagedDatabase : Error {
    using Error::Error;
};

/// One thread at a time. Every failure throws an Error that names the file.
class Database {
public:
    using Value = std::variant<int64_t, std::string>;  ///< NULL reads as the empty text

    struct Row {
        std::vector<Value> columns;
        int64_t Int(int column) const { return std::get<int64_t>(columns.at(column)); }
        const std::string& Text(int column) const { return std::get<std::string>(columns.at(column)); }
    };

    /// Makes the folders and the file, which only its owner can read. A change is on disk when its call returns.
    explicit Database(const std::string& path);
    /// Reads a file as it lies, for a disk on which not even a lock or a journal can be made.
    static Database Frozen(const std::string& path);

    /// Any number of statements, without parameters or results.
    void Execute(const std::string& script);
    /// One statement, with a value for each "?".
    std::vector<Row> Run(const std::string& statement, const std::vector<Value>& parameters = {});
    /// Keeps all that `changes` does or, when it throws, none of it.
    void Transaction(const std::function<void()>& changes);

private:
    Database(std::string path, const std::string& name, int flags);

    void Check(int result) const;

    std::string path_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
};

}  // namespace engine
