/*
 * Keeps key-value settings in memory and mirrors each change into a small SQLite file. Opening
 * loads all entries; a damaged file is moved away and a new one begun, and one that cannot be
 * opened for writing is read frozen if possible. After that, reads touch only the map, while
 * writes change the map first and then the database if there is one. Database errors end in a
 * single warning, so callers keep working with values that last for the run.
 */
#include "engine/storage/prefs.h"

#include <cstdio>
#include <map>
#include <optional>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "engine/storage/paths.h"

namespace engine {
namespace {

/// Reads come from memory; every change also goes to the database's write-ahead log.
class Values {
public:
    explicit Values(const char* file) : path_(Paths::Data() + "/" + file) {
        const bool opened = Attempt([&] {
            // A damaged file gets one more try, with a new file in its place. If that fails too,
            // the error reaches Attempt, which catches it as an Error.
            try {
                Load();
            } catch (const DamagedDatabase& error) {
                Log::Warning("{}; it is set aside as {}.damaged", error.what(), path_);
                SetAside();
                Load();
            }
        });
        if (opened) return;
        // What is read this way may lack the latest changes, so nothing may be written over them later.
        database_.reset();
        Attempt([&] {
            Database frozen = Database::Frozen(path_);
            ReadFrom(frozen);
        });
    }

    bool Has(const std::string& key) const { return values_.contains(key); }

    template <class T>
    T Get(const std::string& key, const T& otherwise) const {
        const auto found = values_.find(key);
        // A value of the other type counts as missing: asking for a number under a key that holds
        // text gives `otherwise`.
        const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : otherwise;
    }

    void Set(const std::string& key, const Database::Value& value) {
        // Memory first, so the new value can be read back even when the write fails.
        values_[key] = value;
        Write("REPLACE INTO entries VALUES (?, ?)", {key, value});
    }

    void Delete(const std::string& key) {
        values_.erase(key);
        Write("DELETE FROM entries WHERE key = ?", {key});
    }

    void Clear() {
        values_.clear();
        Write("DELETE FROM entries");
    }

    // With synchronous set to NORMAL, a write to the log is not forced to disk at once, so a power
    // cut may lose the latest ones. The checkpoint syncs them into the main file and empties the
    // log.
    void Flush() { Write("PRAGMA wal_checkpoint(TRUNCATE)"); }

private:
    void Load() {
        database_.emplace(path_);
        database_->Execute(
            "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA secure_delete = ON;"
            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        ReadFrom(*database_);
    }

    void ReadFrom(Database& database) {
        // The cast makes the key text whatever type it was stored as, since Row::Text would throw
        // on an integer. Run gathers its rows before returning, so a file that proves damaged
        // halfway adds nothing to the map.
        for (const auto& row : database.Run("SELECT CAST(key AS TEXT), value FROM entries")) {
            values_[row.Text(0)] = row.columns[1];
        }
    }

    void SetAside() {
        // Closed before renaming, so that no open connection goes on using the files under their
        // old names.
        database_.reset();
        // The log and its index move along, or SQLite might take the old log for the new file's.
        // "prefs.db-wal" becomes "prefs.db.damaged-wal", which still matches its database. A
        // rename that fails, as for a file that is not there, is passed over.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::rename((path_ + suffix).c_str(), (path_ + ".damaged" + suffix).c_str());
        }
    }

    void Write(const std::string& statement, const std::vector<Database::Value>& parameters = {}) {
        if (database_) Attempt([&] { database_->Run(statement, parameters); });
    }

    bool Attempt(const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const Error& error) {
            // Only the first failure of a store is logged; later ones are silent.
            if (!std::exchange(warned_, true)) Log::Warning("{}; changes may last for this run only", error.what());
            return false;
        }
    }

    std::string path_;
    std::map<std::string, Database::Value> values_;
    std::optional<Database> database_;
    bool warned_ = false;
};

template <StoreFile kFile>
struct ValuesOf : Values {
    ValuesOf() : Values(kFile == StoreFile::Prefs ? "prefs.db" : "protected.db") {}
};

// One store for each file, so the same key can hold different values in the two.
template <StoreFile kFile>
Global<ValuesOf<kFile>> values;

}  // namespace

template <StoreFile kFile>
std::string Store<kFile>::GetString(const std::string& key, const std::string& otherwise) {
    return values<kFile>->Get(key, otherwise);
}

template <StoreFile kFile>
int Store<kFile>::GetInt(const std::string& key, int otherwise) {
    // Widened to the integer type that the variant holds, which Get needs to find the number, then
    // narrowed again on return.
    return static_cast<int>(values<kFile>->Get(key, int64_t{otherwise}));
}

template <StoreFile kFile>
bool Store<kFile>::HasKey(const std::string& key) {
    return values<kFile>->Has(key);
}

template <StoreFile kFile>
void Store<kFile>::SetString(const std::string& key, const std::string& value) {
    values<kFile>->Set(key, value);
}

template <StoreFile kFile>
void Store<kFile>::SetInt(const std::string& key, int value) {
    values<kFile>->Set(key, value);
}

template <StoreFile kFile>
void Store<kFile>::DeleteKey(const std::string& key) {
    values<kFile>->Delete(key);
}

template <StoreFile kFile>
void Store<kFile>::DeleteAll() {
    values<kFile>->Clear();
}

template <StoreFile kFile>
void Store<kFile>::Save() {
    values<kFile>->Flush();
}

// The members are defined in this source file, so the two stores are instantiated here for the
// rest of the program to link against.
template class Store<StoreFile::Prefs>;
template class Store<StoreFile::Protected>;

}  // namespace engine
