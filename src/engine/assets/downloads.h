// The content files that the TVs download, by asset path. littlesums-pack writes them, the server offers them and
// nothing else: the pack's other outputs ship with the app, and a content folder may share its place with anything.
#pragma once

#include <string_view>

namespace engine::Downloads {

/// A folder of downloads, each with the one extension that its files have.
struct Kind {
    std::string_view folder, extension;
};

inline constexpr Kind kBundles{"ott/v2", ".ab"};            ///< "ott/v2/common.ab", "ott/v2/sx05.ab"
inline constexpr Kind kGameScenes{"ott/v1.1.2", ".scene"};  ///< "ott/v1.1.2/picture_sums.scene"
inline constexpr Kind kVideos{"OTTVideo", ".mp4"};          ///< "OTTVideo/M5.mp4"
inline constexpr Kind kKinds[] = {kBundles, kGameScenes, kVideos};

/// Whether the path names a file of one of the kinds right inside its folder, by a name that is not hidden:
/// "ott/v2/sx05.ab", but not "ott/v2/a/b.ab", "ott/v2/.a.ab", "ott/v2/sx05.ab/" or "./ott/v2/sx05.ab".
bool IsDownload(std::string_view asset_path);

}  // namespace engine::Downloads
