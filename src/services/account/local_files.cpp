/*
 * Keeps the download list as JSON under one preference key and wipes what the app has stored.
 * StoredList does the reading for the other functions; SetCacheDown and ForgetReplacedDownloads
 * edit the copy it returns and write the full list back. The list also tells ClearCache which
 * folders to empty, so files must be deleted before the preferences are.
 */
#include "services/account/local_files.h"

#include <filesystem>
#include <set>

#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "json/json_mapper.h"
#include "services/account/key_data.h"
#include "services/account/login.h"

namespace CacheHelper {

using namespace engine;
using json::JsonMapper;

namespace {

namespace fs = std::filesystem;

constexpr const char* kListKey = "CacheDown";
/// The shell itself lives in this bundle.
constexpr const char* kKeptFile = "common.ab";

struct StoredDown : CacheDown {
    JSON_MEMBERS(size, url)
};

std::vector<StoredDown> StoredList() try {
    const std::string text = Prefs::GetString(kListKey);
    return JsonMapper::ToObject<std::vector<StoredDown>>(text.empty() ? "[]" : text);
} catch (const Error& error) {
    Log::Error("throw exception:{}", error.what());
    return {};
}

// Goes by folder: a file beside a listed download is deleted too, even without an entry of its
// own. The first filesystem error ends the loop and is logged, and ClearCache carries on.
void DeleteDownloads() try {
    for (const CacheDown& entry : StoredList()) {
        if (!fs::is_directory(entry.url)) continue;
        for (const auto& file : fs::directory_iterator(entry.url)) {
            if (!file.is_directory() && file.path().filename() != kKeptFile) fs::remove(file);
        }
    }
} catch (const fs::filesystem_error& error) {
    Log::Error("throw exception:{}", error.what());
}

}  // namespace

std::vector<CacheDown> GetListDown() {
    const std::vector<StoredDown> list = StoredList();
    return {list.begin(), list.end()};
}

int64_t AllCacheSize() {
    int64_t sum = 0;
    for (const CacheDown& entry : StoredList()) sum += entry.size;
    return sum;
}

// For "/data/v/a.mp4" the entry holds "/data/v"; a path without a slash is not recorded.
void SetCacheDown(int size, const std::string& p) {
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) return;
    std::vector<StoredDown> list = StoredList();
    list.push_back({{size, p.substr(0, slash)}});
    Prefs::SetString(kListKey, JsonMapper::ToJson(list));
}

void ForgetReplacedDownloads(const std::string& p) {
    // An entry names no file, only a folder and a size. So it stays if another file there has that size.
    const fs::path folder = fs::path(p).parent_path();
    // Each kept entry of this folder uses up one size. With two entries of 8 bytes and one other
    // file of 8 bytes, the older entry stays and the newer goes.
    std::multiset<uintmax_t> sizes;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.is_regular_file() && file.path() != p) sizes.insert(file.file_size());
    }
    std::vector<StoredDown> kept;
    for (const StoredDown& entry : StoredList()) {
        if (entry.url != folder || sizes.extract(entry.size)) kept.push_back(entry);
    }
    Prefs::SetString(kListKey, JsonMapper::ToJson(kept));
}

void ClearCache(bool keep_credential) {
    DeleteDownloads();
    ForgetLoadedData();
    Prefs::DeleteAll();
    Prefs::Save();
    if (!keep_credential) SaveCredential(-1, "", std::nullopt);
}

}  // namespace CacheHelper
