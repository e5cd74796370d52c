/*
 * Makes an asset's bytes on demand: cheap ones afresh at each Get, costly ones only when the cache
 * folder has no file named after the hash of their recipe.
 */
#include "pack/build/asset.h"

#include <filesystem>
#include <map>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace pack {

namespace fs = std::filesystem;

std::string CodeVersion(std::string_view folder) {
    static const std::map<std::string_view, std::string> kVersions = {
#include "code_versions.inc"
    };
    const auto found = kVersions.find(folder);
    if (found == kVersions.end()) throw engine::Error("there is no code in tools/pack/{}", folder);
    return found->second;
}

Asset Asset::Bytes(std::string bytes) {
    Asset asset(bytes, [bytes] { return bytes; });
    asset.costly_ = false;
    return asset;
}

// Path, size and time of change stand for the contents, so the key is known without reading the
// file, which waits until Get.
Asset Asset::Copy(const std::string& file) {
    if (!fs::is_regular_file(file)) throw engine::Error("{}: no such file", file);
    const auto changed = fs::last_write_time(file).time_since_epoch().count();
    Asset asset(fmt::format("{} {} {}", file, fs::file_size(file), changed), [file] { return engine::ReadFile(file); });
    asset.costly_ = false;
    return asset;
}

bool Cache::Lacks(const Asset& asset) const { return asset.costly_ && !fs::exists(FileOf(asset)); }

std::string Cache::Get(const Asset& asset) const {
    if (!asset.costly_) return asset.make_();
    if (!Lacks(asset)) return engine::ReadFile(FileOf(asset));
    std::string bytes = asset.make_();
    // Reached only if make_ returned, so a recipe that throws leaves nothing in the cache.
    engine::WriteFile(FileOf(asset), bytes);
    return bytes;
}

}  // namespace pack
