// Asset: some bytes that are made only when nobody has made them before.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/digest.h"

namespace pack {

/// Stands for the code in tools/pack/<folder> that this program was built from. It belongs in the key of whatever
/// that code makes, so that mending a maker remakes its work.
std::string CodeVersion(std::string_view folder);

class Asset {
public:
    /// `recipe` must hold everything that the bytes depend on. `make` may run on any thread, and may throw.
    Asset(std::string_view recipe, std::function<std::string()> make)
        : key_(engine::Sha256(recipe)), make_(std::move(make)) {}
    /// Bytes that are at hand, and a copy of a file. Neither is worth caching.
    static Asset Bytes(std::string bytes);
    static Asset Copy(const std::string& file);

    const std::string& Key() const { return key_; }

private:
    friend class Cache;

    std::string key_;
    std::function<std::string()> make_;
    bool costly_ = true;
};

/// A folder of the assets made so far, by key. Several threads and programs may share it; it may be deleted at any
/// time.
class Cache {
public:
    explicit Cache(std::string folder) : folder_(std::move(folder)) {}

    /// Whether Get would have to do real work.
    bool Lacks(const Asset& asset) const;
    /// An asset's `make` may call this for the assets that it is made of.
    std::string Get(const Asset& asset) const;

private:
    std::string FileOf(const Asset& asset) const { return folder_ + "/" + asset.key_; }

    std::string folder_;
};

}  // namespace pack
