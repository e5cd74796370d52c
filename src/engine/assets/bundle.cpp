/*
 * Loads pictures, sounds and texts by name from zip bundles and from the built-in files. Open and
 * FromBytes both pass through Remember, which lists the bundle for FindScene without keeping it
 * alive. Resources::Load opens the built-in bundle on first use, keeps it, and tries the
 * extensions that AssetKind lists for the type. Templates take another path: each is read from a
 * scene file of its own.
 */
#include "engine/assets/bundle.h"

#include <filesystem>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/audio/clip.h"
#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/render/picture.h"
#include "engine/storage/paths.h"

namespace engine {
namespace {

// Newest first, which is the order FindScene searches in. The references are weak, so a scene can
// be found only while something else holds its bundle.
Global<std::vector<std::weak_ptr<Bundle>>> opened;
Global<std::shared_ptr<Bundle>> built_in;

// Left undefined for other types, so loading one of those does not compile.
template <class T>
struct AssetKind;

template <>
struct AssetKind<Picture> {
    // Tried in this order by Resources::Load: with both "a.png" and "a.jpg" present, "a" gives the
    // first.
    static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
    static auto Make(std::string bytes, const std::string& name) { return Picture::FromFile(std::move(bytes), name); }
};

template <>
struct AssetKind<Clip> {
    static constexpr std::string_view kExtensions[] = {".mp3"};
    static auto Make(std::string bytes, const std::string& name) { return Clip::FromMp3(std::move(bytes), name); }
};

template <>
struct AssetKind<TextAsset> {
    static constexpr std::string_view kExtensions[] = {".json", ".txt"};
    static auto Make(std::string bytes, const std::string&) { return std::make_shared<TextAsset>(std::move(bytes)); }
};

}  // namespace

Bundle::Bundle(std::shared_ptr<Archive> archive) : archive_(std::move(archive)) {
    if (archive_->Has("scene.json")) scene_.emplace(*archive_);
}

std::shared_ptr<Bundle> Bundle::Remember(std::shared_ptr<Archive> archive) {
    auto bundle = std::make_shared<Bundle>(std::move(archive));
    // Expired entries are dropped at each opening, so the list does not grow with every bundle
    // ever opened.
    std::erase_if(*opened, [](const auto& old) { return old.expired(); });
    opened->insert(opened->begin(), bundle);
    return bundle;
}

std::shared_ptr<Bundle> Bundle::Open(const std::string& path) { return Remember(Archive::Open(path)); }

std::shared_ptr<Bundle> Bundle::FromBytes(std::string bytes, std::string name) {
    return Remember(Archive::FromBytes(std::move(bytes), std::move(name)));
}

template <class T>
std::shared_ptr<T> Bundle::Load(const std::string& name) {
    // Only a missing entry gives null; one that is there but cannot be read or decoded throws.
    if (!archive_->Has(name)) return nullptr;
    try {
        return AssetKind<T>::Make(archive_->Read(name), name);
    } catch (const std::exception& e) {
        // Make is given the entry's name alone, so the archive's name is put in front here.
        throw Error("{}: {}", archive_->Name(), e.what());
    }
}

std::optional<SceneFile> Bundle::FindScene(const std::string& name) {
    for (const auto& handle : *opened) {
        // The lock keeps the bundle alive while its scene is compared and copied out.
        const auto bundle = handle.lock();
        if (!bundle || !bundle->scene_ || bundle->scene_->Name() != name) continue;
        return bundle->scene_;
    }
    return std::nullopt;
}

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    if constexpr (std::is_same_v<T, Template>) {
        const std::string file = Paths::Builtin() + "/templates/" + path + ".scene";
        if (!std::filesystem::exists(file)) return nullptr;
        // Opened as a plain Archive, so it never joins the list that FindScene searches. Nothing
        // is cached: each call reads the file again.
        return std::make_shared<Template>(SceneFile(*Archive::Open(file)).FirstNode());
    } else {
        // While the file is missing this stays null, so a later call looks for it again.
        if (!*built_in) {
            const std::string file = Paths::Builtin() + "/resources.ab";
            if (!std::filesystem::exists(file)) return nullptr;
            *built_in = Bundle::Open(file);
        }
        for (std::string_view extension : AssetKind<T>::kExtensions) {
            if (auto asset = (*built_in)->Load<T>(path + std::string(extension))) return asset;
        }
        return nullptr;
    }
}

// The template bodies are in this file, so each type that callers load has to be instantiated
// here.
template std::shared_ptr<Picture> Bundle::Load(const std::string&);
template std::shared_ptr<Clip> Bundle::Load(const std::string&);
template std::shared_ptr<TextAsset> Bundle::Load(const std::string&);
template std::shared_ptr<Picture> Resources::Load(const std::string&);
template std::shared_ptr<Clip> Resources::Load(const std::string&);
template std::shared_ptr<TextAsset> Resources::Load(const std::string&);
template std::shared_ptr<Template> Resources::Load(const std::string&);

}  // namespace engine
