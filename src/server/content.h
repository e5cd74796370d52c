// The content folder as the TVs see it: bundles, scenes and videos by asset path, and nothing else that shares it.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "server/message.h"

namespace littlesums::server {

/// Safe from any thread. Only the files that the TVs download are offered (engine/assets/downloads.h): a path of
/// another kind, one that is missing, or one whose links lead out of the folder or to another kind is refused with
/// 404. So the pack's other outputs, which ship inside the app (builtin/, streaming/), are not offered, nor whatever
/// else the folder holds, such as an app's own data.
class Content {
public:
    struct Info {
        std::string md5;
        int64_t size = 0;
    };

    explicit Content(std::string folder) : folder_(std::move(folder)) {}

    /// Reads the file when first asked, and again only when its size or time has changed.
    Info Describe(const std::string& asset_path);
    /// The file, or the asked part of it.
    Reply Serve(const std::string& asset_path, const std::optional<ByteRange>& range) const;

private:
    struct Hashed {
        Info info;
        int64_t modified = 0;
    };

    std::string Find(const std::string& asset_path) const;

    const std::string folder_;
    std::mutex mutex_;
    std::map<std::string, Hashed> hashed_;
};

}  // namespace littlesums::server
