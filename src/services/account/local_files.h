// The list of downloads, and clearing what the app keeps on the device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CacheHelper {

struct CacheDown {
    int size = 0;
    std::string url;  ///< the folder that holds the file
};

/// The completed downloads, oldest first. A stored list that cannot be read is logged and counts as empty.
std::vector<CacheDown> GetListDown();
/// The sum of its sizes, in bytes.
int64_t AllCacheSize();
/// Adds the file at path `p` to the list.
void SetCacheDown(int size, const std::string& p);
/// Takes an earlier copy of the file at `p` off the list, and whatever else of its folder is no longer there.
void ForgetReplacedDownloads(const std::string& p);

/// Deletes the downloads, all but "common.ab", and every stored value: progress, settings and mirrors.
void ClearCache(bool keep_credential);
/// The server is not told.
inline void Logout() { ClearCache(false); }

}  // namespace CacheHelper
