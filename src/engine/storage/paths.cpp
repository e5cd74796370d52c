/*
 * Works out the app's folders once and hands them out. The first getter called without a Configure
 * fills in the defaults, and a call to Configure replaces the whole set.
 */
#include "engine/storage/paths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/global.h"

namespace engine::Paths {
namespace {

namespace fs = std::filesystem;

Global<Folders> configured;

std::string UserFolder(const char* variable, const char* below_home) {
    const char* chosen = std::getenv(variable);
    // Only an absolute path counts, as the XDG rules ask; a relative or empty one falls back to
    // the home folder.
    if (chosen && chosen[0] == '/') return fs::path(chosen) / "littlesums";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / below_home / "littlesums";
}

/// Installed, <prefix>/share/littlesums-content (cmake/install.cmake): a folder of its own, since under the prefix
/// ~/.local the data's folder is <prefix>/share/littlesums. Built, build/content beside build/release/bin.
std::string ContentNearProgram() {
    std::error_code ignored;
    // The program's link loses its name and its folder: /usr/bin/app gives /usr, and
    // build/release/bin/app gives build/release, whose parent holds the built content.
    const fs::path prefix = fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
    const fs::path installed = prefix / "share" / "littlesums-content";
    return fs::is_directory(installed, ignored) ? installed : prefix.parent_path() / "content";
}

const Folders& Current() {
    // Configure never leaves the data folder empty, so an empty one means that it has not run yet.
    if (configured->data.empty()) Configure({});
    return *configured;
}

}  // namespace

void Configure(Folders folders) {
    if (folders.content.empty()) folders.content = ContentNearProgram();
    // Settled before the data folder gets its default, because it depends on whether one was
    // given: "/tmp/a" leads to "/tmp/a/cache".
    if (folders.cache.empty()) {
        folders.cache = folders.data.empty() ? UserFolder("XDG_CACHE_HOME", ".cache") : folders.data + "/cache";
    }
    if (folders.data.empty()) folders.data = UserFolder("XDG_DATA_HOME", ".local/share");
    *configured = std::move(folders);
}

const std::string& Content() { return Current().content; }
std::string Builtin() { return Content() + "/builtin"; }
std::string StreamingAssets() { return Content() + "/streaming"; }
const std::string& Data() { return Current().data; }
const std::string& Cache() { return Current().cache; }

}  // namespace engine::Paths
