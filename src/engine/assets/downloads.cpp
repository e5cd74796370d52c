/*
 * Judges an asset path by its text alone, against the folders and extensions in kKinds.
 */
#include "engine/assets/downloads.h"

namespace engine::Downloads {

bool IsDownload(std::string_view asset_path) {
    for (const Kind& kind : kKinds) {
        // The slash test keeps "ott/v2x/sx05.ab" out of "ott/v2".
        if (!asset_path.starts_with(kind.folder) || !asset_path.substr(kind.folder.size()).starts_with('/')) continue;
        const std::string_view name = asset_path.substr(kind.folder.size() + 1);
        // The name must be longer than its extension, so ".ab" fails. The explicit length of 2
        // keeps the null character in the searched set.
        return name.size() > kind.extension.size() && name.ends_with(kind.extension) && !name.starts_with('.') &&
               name.find_first_of(std::string_view("/\0", 2)) == name.npos;
    }
    return false;
}

}  // namespace engine::Downloads
