#pragma once

#include <string>

#include "json/json_mapper.h"

namespace OrvaneEngine::Tools {

enum class StoreType { StreamingAsset, LocalFile, RemoteFile };
JSON_ENUM(StoreType, StreamingAsset, LocalFile, RemoteFile)

/// Says which bundle serves the resource paths that begin with `prefix`.
struct BundleFilter {
    std::string prefix;
    StoreType store_type = StoreType::StreamingAsset;
    std::string url;
    JSON_MEMBERS(prefix, store_type, url)
};

}  // namespace OrvaneEngine::Tools
