// Where the app's files are. Main thread only.
#pragma once

#include <string>

namespace engine::Paths {

/// A folder left empty takes its default.
struct Folders {
    std::string content;  ///< default: found from the program's own place, built or installed, apart from the data
    std::string data;     ///< default: $XDG_DATA_HOME/littlesums
    std::string cache;    ///< default: "cache" inside a given data folder, else $XDG_CACHE_HOME/littlesums
};

/// Call before anything is loaded or stored. Folders are made when something is first written into them.
void Configure(Folders folders);

/// What the pack tool made. Read only.
const std::string& Content();
/// The scenes and resources that are part of the app.
std::string Builtin();
/// Files shipped with the app and read by path.
std::string StreamingAssets();
/// What must not be lost: progress, settings, the login.
const std::string& Data();
/// What can be fetched again.
const std::string& Cache();

}  // namespace engine::Paths
