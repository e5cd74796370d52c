/*
 * Builds paths below Assets in the working directory. That directory is read afresh at every call,
 * so changing it changes all the results.
 */
#include "framework/widgets/editor.h"

#include <filesystem>

namespace OrvaneEngine::PathUtil {
namespace {

std::string InAssets(const char* folder) { return std::filesystem::current_path().string() + "/Assets/" + folder; }

bool Exists(const std::string& folder, bool create) {
    if (std::filesystem::is_directory(folder)) return true;
    if (create) std::filesystem::create_directories(folder);
    // Still false when the folder has just been made; the next call finds it and returns true.
    return false;
}

}  // namespace

// The folder's path ends in a slash, so the name can follow directly.
std::string GameInfoPath() { return StreamingAssetsPath() + "Gameinfo"; }
std::string BuildSceneInfoPath() { return StreamingAssetsPath() + "build_scene_info.json"; }
std::string ResourcesPath() { return InAssets("Resources/"); }
std::string StreamingAssetsPath() { return InAssets("StreamingAssets/"); }

bool EditorResourcesExists(bool createDirectory) { return Exists(ResourcesPath(), createDirectory); }
bool EditorStreamingAssetsExists(bool createDirectory) { return Exists(StreamingAssetsPath(), createDirectory); }

}  // namespace OrvaneEngine::PathUtil
