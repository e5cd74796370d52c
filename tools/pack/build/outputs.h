// Outputs: the files that the sources ask for. They are gathered first; then those that have changed are written.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "pack/build/asset.h"
#include "pack/build/workers.h"

namespace pack {

/// The assets of a zip, by entry name.
using Entries = std::map<std::string, Asset>;

/// Paths are relative to the output folder. Adding is safe from any thread, and throws when a place is already taken by
/// something different; then neither is written.
class Outputs {
public:
    struct Tally {
        size_t outputs = 0, written = 0, made = 0, removed = 0;
    };

    /// `from` names the source, "file:line", for the error of another source that adds something different.
    void AddFile(const std::string& path, const Asset& asset, const std::string& from = "");
    /// Any number of sources may add to one zip.
    void AddToZip(const std::string& path, const Entries& entries, const std::string& from = "");

    /// Every path that something was added at. Not while something is being added.
    std::vector<std::string> Paths() const;

    /// An output that cannot be made is a problem of the workers', and keeps its old file.
    /// With `remove_stale`, files that an earlier run wrote and nothing asks for now are deleted.
    Tally Write(const std::string& folder, const Cache& cache, const Workers& workers, bool remove_stale) const;

private:
    std::mutex mutex_;
    /// A plain file has one entry, named "".
    std::map<std::string, Entries> outputs_;
    /// Where each entry came from, by path and name.
    std::map<std::string, std::map<std::string, std::string>> sources_;
    /// Paths that two sources fill differently, which are not written.
    std::set<std::string> disputed_;
};

}  // namespace pack
