// Asset providers: a way for a part to ask for a picture or a clip by name.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/reflection.h"
#include "framework/singleton_component.h"

namespace Navigator {

/// As it stands it answers nothing for every name; that is the provider in place until another is set.
class IAsset {
public:
    virtual ~IAsset() = default;

    virtual void Register(const std::string& /*name*/, engine::PicturePtr& /*asset*/) {}
    virtual void Register(const std::string& /*name*/, engine::ClipPtr& /*asset*/) {}
};
using MAsset = IAsset;

IAsset& Asset();
void SetAsset(std::unique_ptr<IAsset> provider);

/// T is engine::Picture or engine::Clip.
template <class T>
std::shared_ptr<T> RegisterAsset(const std::string& name) {
    std::shared_ptr<T> asset;
    Asset().Register(name, asset);
    return asset;
}

}  // namespace Navigator

namespace RootScene {

/// When it starts, no name has an asset.
class AssetManager : public OrvaneEngine::SingletonComponent<AssetManager> {
protected:
    void OnStart() override;
};

/// For a part's scene opened directly: every name is the built-in "Menu/develop".
class DevelopAssetManager : public Navigator::IAsset {
public:
    void Register(const std::string& name, engine::PicturePtr& asset) override;
    void Register(const std::string& name, engine::ClipPtr& asset) override;
};

}  // namespace RootScene
