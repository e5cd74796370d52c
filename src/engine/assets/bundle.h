// Bundles and built-in resources: pictures, sounds and texts by name.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/scene_file.h"

namespace engine {

class Archive;

struct TextAsset {
    std::string text;
};

/// A zip of assets, or of one scene. While it is open, its scene can be loaded by name.
/// What has been loaded from it lives on for as long as something holds it.
class Bundle {
public:
    /// A missing or damaged file throws an Error that names it.
    static std::shared_ptr<Bundle> Open(const std::string& path);
    static std::shared_ptr<Bundle> FromBytes(std::string bytes, std::string name);
    explicit Bundle(std::shared_ptr<Archive> archive);

    /// T is Picture, Clip or TextAsset; the name has its extension. Null when there is none; throws when it is damaged.
    template <class T>
    std::shared_ptr<T> Load(const std::string& name);

    /// The name of the scene it holds, or "".
    std::string SceneName() const { return scene_ ? scene_->Name() : ""; }
    /// The scene of that name in the bundle opened last that holds one.
    static std::optional<SceneFile> FindScene(const std::string& name);

private:
    static std::shared_ptr<Bundle> Remember(std::shared_ptr<Archive> archive);

    std::shared_ptr<Archive> archive_;
    std::optional<SceneFile> scene_;
};

namespace Resources {

/// A built-in resource by its path without extension; null when there is none.
/// T is Picture, Clip, TextAsset (all in builtin/resources.ab) or Template (builtin/templates/<path>.scene).
template <class T>
std::shared_ptr<T> Load(const std::string& path);

}  // namespace Resources
}  // namespace engine
