/*
 * Finds assets by path in the built-in resources and in bundles, and keeps the bundles it has
 * opened. LoadResourceByPath and HasResource share Search, which asks the built-in resources first
 * and then the bundles whose filter prefix fits the path. Bundles from filters and from
 * LoadResource_old pass through OpenOnce and so share the cache in `state`. The filters and the id
 * table are read into `state` on first use and stay there, while the unload functions touch only
 * the bundle cache.
 */
#include "framework/tools/resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/audio/clip.h"
#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/render/picture.h"
#include "engine/storage/paths.h"
#include "framework/app_config.h"

namespace OrvaneEngine::Tools {

using namespace engine;

namespace {

struct State {
    std::optional<std::vector<BundleFilter>> _bundle_filters;
    std::map<std::string, std::shared_ptr<Bundle>> _loaded_bundle;
    std::optional<std::map<std::string, std::string>> _resource_db;
};
Global<State> state;

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string WithoutExtension(const std::string& path) {
    // Looking for the slash too leaves a dot in a folder name alone: "a.b/c" stays whole, and
    // "a.b/c.png" becomes "a.b/c".
    const size_t mark = path.find_last_of("./");
    return mark != path.npos && path[mark] == '.' ? path.substr(0, mark) : path;
}

std::string StreamingPath(const std::string& path) {
    return Paths::StreamingAssets() + (path.starts_with('/') ? "" : "/") + path;
}

/// "<name>.json" among the streaming assets, or else the built-in text of that name.
std::string ReadTable(const std::string& name) {
    if (auto text = loadStreamingAsset(name + ".json"); text && !text->empty()) return *text;
    const auto built_in = Resources::Load<TextAsset>(name);
    return built_in ? built_in->text : "";
}

std::vector<BundleFilter> ReadFilters() {
    // Filters from AppConfig keep their own spelling and order; the steps below apply only to the
    // table.
    if (auto configured = AppConfig::Get().GetBundleFilters(); !configured.empty()) return configured;
    auto filters = json::JsonMapper::ToObject<std::vector<BundleFilter>>(ReadTable("bundle_filters"));
    for (BundleFilter& filter : filters) {
        filter.prefix = Lower(filter.prefix);
        // The closing slash keeps "toys" from matching "toyshop/a.png". An empty prefix stays
        // empty and matches every path.
        if (!filter.prefix.empty() && !filter.prefix.ends_with('/')) filter.prefix += '/';
    }
    // Search asks in this order, so "toys/soft/" must come before "toys/"; equal lengths keep the
    // table's order.
    std::ranges::stable_sort(filters, std::greater(), [](const BundleFilter& filter) { return filter.prefix.size(); });
    return filters;
}

std::shared_ptr<Bundle> Fetch(const std::string& url) {
    constexpr double kPatience = 30;
    HttpRequest request = BlockingHttp().Send({.url = url, .stall_timeout = kPatience});
    if (request.Error().empty() && request.Status() == 200) return Bundle::FromBytes(request.TakeBody(), url);
    const std::string reason = request.Error().empty() ? std::to_string(request.Status()) : request.Error();
    Log::Error("load remote file failed: {}, url: \"{}\"", reason, url);
    return nullptr;
}

// An exception while opening becomes a warning and null, and only a bundle that did open enters
// the cache.
std::shared_ptr<Bundle> OpenOnce(const std::string& key, StoreType store, const std::string& url) {
    auto& cache = state->_loaded_bundle;
    if (cache.contains(key)) return cache[key];
    try {
        auto bundle = store == StoreType::LocalFile    ? Bundle::Open(url)
                      : store == StoreType::RemoteFile ? Fetch(url)
                                                       : loadStreamingAssetBundle(url);
        return bundle ? cache[key] = bundle : nullptr;
    } catch (const std::exception& e) {
        Log::Warning("{}", e.what());
        return nullptr;
    }
}

// The store is part of the key, so one url in two stores makes two entries, such as
// "<StreamingAsset>all.ab". The name is looked up by the enum's number, so the enumerators must be
// listed in that order.
std::string CacheKey(StoreType store, const std::string& url) {
    return fmt::format("<{}>{}", JsonEnumerators(store).at(static_cast<int>(store)).name, url);
}

}  // namespace

std::shared_ptr<Bundle> LoadAssetBundle(const BundleFilter& bf) {
    return OpenOnce(CacheKey(bf.store_type, bf.url), bf.store_type, bf.url);
}

void UnloadLocalBundle(const std::string& file) { state->_loaded_bundle.erase(CacheKey(StoreType::LocalFile, file)); }

void UnloadAssetBundles() {
    // The cache is already empty when the loop starts; the old map lives until the loop ends and
    // then lets go of its bundles.
    for (const auto& [key, bundle] : std::exchange(state->_loaded_bundle, {})) Log::Info("{}", key);
}

/// `lacking` gets the prefix of each bundle that should have had it.
template <class T>
static std::shared_ptr<T> Search(const std::string& path, std::vector<std::string>& lacking) {
    if (auto built_in = Resources::Load<T>(WithoutExtension(path))) return built_in;
    if (!state->_bundle_filters) state->_bundle_filters = ReadFilters();
    for (const BundleFilter& filter : *state->_bundle_filters) {
        // Only the comparison ignores case; the bundle gets the rest of the path as the caller
        // spelled it. "SX21/Quiz/a.txt" with the prefix "sx21/" asks for "Quiz/a.txt".
        const auto bundle = Lower(path).starts_with(filter.prefix) ? LoadAssetBundle(filter) : nullptr;
        if (!bundle) continue;
        if (auto asset = bundle->Load<T>(path.substr(filter.prefix.size()))) return asset;
        lacking.push_back(filter.prefix);
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> LoadResourceByPath(const std::string& path) {
    std::vector<std::string> lacking;
    auto asset = Search<T>(path, lacking);
    // These are logged even when a later bundle had the asset.
    for (const std::string& prefix : lacking) Log::Error("Resource \"{}\" not found in bundle \"{}\"", path, prefix);
    if (!asset) Log::Error("Resource \"{}\" not found", path);
    return asset;
}

template <class T>
bool HasResource(const std::string& path) {
    std::vector<std::string> lacking;
    // The search opens and caches bundles just as loading does.
    return Search<T>(path, lacking) != nullptr;
}

template <class T>
std::shared_ptr<T> LoadResource_old(const std::string& part1, const std::string& part2) {
    const std::string name = Lower(part1) + ".ab";
    // Once the bundle opens, its answer is final, even if that is null; the built-in folder is
    // asked only when there is no bundle.
    if (const auto bundle = OpenOnce(name, StoreType::StreamingAsset, "bundles/" + name)) return bundle->Load<T>(part2);
    // Only the file name of `part2` counts here: "common" and "deep/both.txt" give "common/both".
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole text.
    return Resources::Load<T>(part1 + "/" + WithoutExtension(part2.substr(part2.rfind('/') + 1)));
}

std::optional<std::string> ResourceIdToPath(const std::string& id) {
    auto& table = state->_resource_db;
    if (!table) {
        const std::string text = ReadTable("assets");
        table = json::JsonMapper::ToObject<std::map<std::string, std::string>>(text.empty() ? "{}" : text);
    }
    return table->contains(id) ? std::optional(table->at(id)) : std::nullopt;
}

std::optional<std::string> loadStreamingAsset(const std::string& path) {
    try {
        return ReadFile(StreamingPath(path));
    } catch (const std::exception& e) {
        Log::Error("loadStreamingAsset failed: {}, path: \"{}\"", e.what(), StreamingPath(path));
        return std::nullopt;
    }
}

bool HasStreamingAsset(const std::string& path) {
    std::error_code error;
    const auto type = std::filesystem::status(StreamingPath(path), error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::directory;
}

std::shared_ptr<Bundle> loadStreamingAssetBundle(const std::string& path) { return Bundle::Open(StreamingPath(path)); }

// `path` is taken by value because the caller's string may be gone after the wait.
Task<> loadStreamingAssetAsync(std::string path, Callback<std::optional<std::string>> cb) {
    co_await NextFrame();
    cb(loadStreamingAsset(path));
}

// The templates are defined in this source file, so other sources can link only to the types
// listed here; another T needs its own line.
template bool HasResource<Picture>(const std::string&);
template std::shared_ptr<Picture> LoadResourceByPath(const std::string&);
template std::shared_ptr<Clip> LoadResourceByPath(const std::string&);
template std::shared_ptr<TextAsset> LoadResourceByPath(const std::string&);
template std::shared_ptr<Picture> LoadResource_old(const std::string&, const std::string&);
template std::shared_ptr<Clip> LoadResource_old(const std::string&, const std::string&);
template std::shared_ptr<TextAsset> LoadResource_old(const std::string&, const std::string&);

}  // namespace OrvaneEngine::Tools
