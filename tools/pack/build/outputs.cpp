/*
 * Gathers the entries of each output, then writes the outputs whose contents differ from the last
 * run. Sources call AddFile and AddToZip, which lock; Write does not, so adding must be over by
 * then. Write compares keys with the ledger, has the workers fill the cache with what is lacking,
 * and then has them build the changed files from it. The ledger is saved before and after that
 * work, so the next run notices one that was interrupted.
 */
#include "pack/build/outputs.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/assets/archive.h"
#include "engine/base/error.h"
#include "engine/base/files.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

/// The key of each file that has been written, by path. It is kept beside those files, and cmake/install.cmake reads
/// it to remove what an older install put where the content no longer goes.
using Ledger = std::map<std::string, std::string>;
constexpr char kLedgerFile[] = "/.packed";

// A missing ledger reads as empty, so nothing counts as up to date. The path is the rest of the
// line after the key, so it may contain spaces.
Ledger ReadLedger(const std::string& folder) {
    Ledger ledger;
    std::istringstream lines(fs::exists(folder + kLedgerFile) ? engine::ReadFile(folder + kLedgerFile) : "");
    for (std::string key, path; lines >> key >> std::ws && std::getline(lines, path);) ledger[path] = key;
    return ledger;
}

void WriteLedger(const std::string& folder, const Ledger& ledger) {
    std::string lines;
    for (const auto& [path, key] : ledger) lines += fmt::format("{} {}\n", key, path);
    engine::WriteFile(folder + kLedgerFile, lines);
}

// The map is sorted by name, so the key does not depend on the order in which sources added their
// entries. No asset has to be made for it.
std::string KeyOf(const Entries& entries) {
    std::string recipe;
    for (const auto& [name, asset] : entries) recipe += fmt::format("{} {}\n", asset.Key(), name);
    return engine::Sha256(recipe);
}

std::string BytesOf(const Entries& entries, const Cache& cache) {
    if (entries.contains("")) return cache.Get(entries.at(""));
    std::map<std::string, std::string> files;
    for (const auto& [name, asset] : entries) files[name] = cache.Get(asset);
    return engine::MakeArchive(files);
}

}  // namespace

void Outputs::AddFile(const std::string& path, const Asset& asset, const std::string& from) {
    AddToZip(path, {{"", asset}}, from);
}

void Outputs::AddToZip(const std::string& path, const Entries& entries, const std::string& from) {
    const std::lock_guard lock(mutex_);
    Entries& held = outputs_[path];
    auto& sources = sources_[path];
    for (const auto& [name, asset] : entries) {
        // emplace keeps an entry that is already there, so a second source with the same key is
        // accepted and the first stays on record as the origin.
        const auto [place, added] = held.emplace(name, asset);
        if (added) sources[name] = from;
        if (place->second.Key() == asset.Key()) continue;
        disputed_.insert(path);
        const std::string& other = sources[name];
        throw engine::Error(
            "two sources give different contents for {}{}{}{}", name, name.empty() ? "" : " in ", path,
            other.empty() ? "" : fmt::format(", this one and {}: give one of them a name of its own", other));
    }
}

std::vector<std::string> Outputs::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, entries] : outputs_) paths.push_back(path);
    return paths;
}

Outputs::Tally Outputs::Write(const std::string& folder, const Cache& cache, const Workers& workers,
                              bool remove_stale) const {
    Tally tally{.outputs = outputs_.size()};
    Ledger ledger = ReadLedger(folder);
    std::vector<std::string> changed;
    std::vector<const Asset*> lacking;
    std::set<std::string> seen;
    for (const auto& [path, entries] : outputs_) {
        if (disputed_.contains(path)) continue;
        if (ledger.contains(path) && ledger[path] == KeyOf(entries) && fs::exists(folder + "/" + path)) continue;
        changed.push_back(path);
        // Should this run be cut short, the file is of unknown age.
        ledger[path] = "?";
        for (const auto& [name, asset] : entries) {
            // Two paths may hold the same asset; `seen` has it made once.
            if (seen.insert(asset.Key()).second && cache.Lacks(asset)) lacking.push_back(&asset);
        }
    }
    WriteLedger(folder, ledger);

    workers.Run("Making pictures, sounds and videos", lacking.size(), [&](size_t i) { cache.Get(*lacking[i]); });
    tally.made = lacking.size();

    std::mutex ledger_mutex;
    workers.Run("Writing", changed.size(), [&](size_t i) {
        const Entries& entries = outputs_.at(changed[i]);
        // What is still lacking has failed, and has been reported.
        if (std::ranges::any_of(entries, [&](const auto& entry) { return cache.Lacks(entry.second); })) return;
        engine::WriteFile(folder + "/" + changed[i], BytesOf(entries, cache));
        const std::lock_guard lock(ledger_mutex);
        // Set only after the file is written. A failed output keeps "?", which matches no key, so
        // the next run tries it again.
        ledger[changed[i]] = KeyOf(entries);
        ++tally.written;
    });

    tally.removed = std::erase_if(ledger, [&](const auto& line) {
        // Disputed paths are still in outputs_, so their old files do not count as stale.
        const bool stale = remove_stale && !outputs_.contains(line.first);
        if (stale) fs::remove(folder + "/" + line.first);
        return stale;
    });
    WriteLedger(folder, ledger);
    return tally;
}

}  // namespace pack
