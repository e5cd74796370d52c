/*
 * Keeps the one asset provider that the whole program asks, replaceable at any time through
 * SetAsset().
 */
#include "shell/navigator/assets.h"

#include "engine/assets/bundle.h"
#include "engine/base/global.h"

namespace Navigator {
namespace {
engine::Global<std::unique_ptr<IAsset>> asset;
}

IAsset& Asset() {
    // Created on first use and again after SetAsset(nullptr). The returned reference lasts only
    // until the next SetAsset(), which destroys the provider.
    if (!*asset) *asset = std::make_unique<MAsset>();
    return **asset;
}

void SetAsset(std::unique_ptr<IAsset> provider) { *asset = std::move(provider); }

}  // namespace Navigator

namespace RootScene {

using namespace engine;

COMPONENT(AssetManager, Component) {}

// Null drops the current provider; the next Asset() call puts the empty default in its place.
void AssetManager::OnStart() { Navigator::SetAsset(nullptr); }

void DevelopAssetManager::Register(const std::string&, PicturePtr& asset) {
    asset = Resources::Load<Picture>("Menu/develop");
}

void DevelopAssetManager::Register(const std::string&, ClipPtr& asset) {
    asset = Resources::Load<Clip>("Menu/develop");
}

}  // namespace RootScene
