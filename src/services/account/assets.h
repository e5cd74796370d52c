// What the server offers without a login: content files, known by their asset path ("ott/v2/common.ab"), and updates.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"

namespace CacheHelper {

struct AssetInfo {
    std::string url;
    std::string md5;
    int size = 0;
};

/// Fails with "GetAssetInfo" when the server refuses, or when its record lacks the address, a size above 0 or an MD5
/// of 32 hexadecimal digits.
engine::Task<AssetInfo> GetAssetInfo(std::string path);

/// Bytes so far, and in all. The first never reaches the second: the end of the task says that.
using DownloadProgress = std::function<void(int loaded, int total)>;

/// Brings the file into the cache folder, going on from whatever is there, and gives its local path once its size and
/// MD5 are right. It tries twice, then fails with "DownloadAsset/download", "/size", "/md5" or the network's error;
/// the next call resumes. Never run two for one path at the same time.
engine::Task<std::string> DownloadAsset(std::string path, DownloadProgress cb_progress);

/// Whether the file's MD5 is `hash`, in lower case. A difference is logged.
bool CheckAssetMD5(const std::string& file, const std::string& hash);

/// The notice of a newer version of the app, if the server has one.
engine::Task<std::optional<std::string>> CheckNewVersion();

}  // namespace CacheHelper
