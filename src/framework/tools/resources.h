// Pictures, sounds and texts by path: first the built-in ones, then the bundle that the path's first folder chooses.
// T is engine::Picture, engine::Clip or engine::TextAsset. What is not found is logged and gives null.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/scene/component.h"
#include "framework/tools/bundle_filter.h"

namespace OrvaneEngine {

/// A description of what a bundle holds.
struct BundleContents {
    struct Asset {
        std::string guid, path;
        JSON_MEMBERS(guid, path)
    };

    std::string bundle;
    std::vector<Asset> assets;
    JSON_MEMBERS(bundle, assets)
};

namespace Tools {

/// "common/unitPic/SX01.png".
template <class T>
std::shared_ptr<T> LoadResourceByPath(const std::string& path);
/// Whether there is one; its absence is not logged.
template <class T>
bool HasResource(const std::string& path);
/// The asset `part2` of the streaming bundle "bundles/<part1>.ab", or else the built-in "<part1>/<part2>".
template <class T>
std::shared_ptr<T> LoadResource_old(const std::string& part1, const std::string& part2);

/// By "assets.json".
std::optional<std::string> ResourceIdToPath(const std::string& id);
template <class T>
std::shared_ptr<T> LoadResourceById(const std::string& id) {
    const auto path = ResourceIdToPath(id);
    return path ? LoadResourceByPath<T>(*path) : nullptr;
}

/// Opens each bundle once. One that cannot be opened is tried again the next time.
std::shared_ptr<engine::Bundle> LoadAssetBundle(const BundleFilter& bf);
/// What has been loaded from them lives for as long as it is used.
void UnloadAssetBundles();
/// For a bundle's file that may have been written anew: the next resource from it opens it again.
void UnloadLocalBundle(const std::string& file);

/// A file of the streaming-assets folder.
std::optional<std::string> loadStreamingAsset(const std::string& path);
/// Whether something other than a folder is at that path of it, readable or not.
bool HasStreamingAsset(const std::string& path);
/// Throws when the file is missing or no bundle.
std::shared_ptr<engine::Bundle> loadStreamingAssetBundle(const std::string& path);
/// Calls back in a later frame.
engine::Task<> loadStreamingAssetAsync(std::string path, engine::Callback<std::optional<std::string>> cb);

}  // namespace Tools
}  // namespace OrvaneEngine
