// Zip files, which is what bundles and scene files are.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A zip file read in place. Safe from any thread. Damaged input throws an Error that names the archive.
class Archive {
public:
    static std::shared_ptr<Archive> Open(const std::string& path);
    /// `name` stands for the archive in error messages.
    static std::shared_ptr<Archive> FromBytes(std::string bytes, std::string name);
    ~Archive();

    /// The path it was opened from, or the name it was given.
    const std::string& Name() const { return name_; }
    bool Has(const std::string& entry) const;
    /// Throws when the entry is missing, damaged or unreasonably large.
    std::string Read(const std::string& entry) const;
    /// The names of all entries, sorted.
    std::vector<std::string> Entries() const;

private:
    struct Zip;
    Archive(std::string name, std::unique_ptr<Zip> zip);

    std::string name_;
    std::unique_ptr<Zip> zip_;
};

/// The bytes of a zip file with these entries. The same entries always give the same bytes.
std::string MakeArchive(const std::map<std::string, std::string>& entries);

}  // namespace engine
