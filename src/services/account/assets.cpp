/*
 * Brings an asset file from the server into the cache folder and accepts it only when size and MD5
 * match the server's record. DownloadAsset awaits GetAssetInfo, then makes a Download, which trims
 * a file that is too long, and runs its Pass at most twice. The file's length on disk carries
 * progress from one pass or call to the next and decides where a request begins. Bytes are only
 * appended, so a wrong file must be cut before it is fetched afresh.
 */
#include "services/account/assets.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/device.h"
#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/storage/paths.h"
#include "framework/app_config.h"
#include "json/json_mapper.h"
#include "services/account/calls.h"
#include "services/account/local_files.h"

namespace CacheHelper {

using namespace engine;
using json::AnonymousRecord;
using json::JsonMapper;

namespace {

namespace fs = std::filesystem;

struct AssetReply : AssetInfo {
    JSON_MEMBERS(url, md5, size)
};

// 206 answers the Range header, while 200 sends the file from its start. Added to a part of 100000
// of 200000 bytes, a whole 200 reply overruns the size, and the next pass begins at 0.
bool CarriesContent(int status) { return status == 200 || status == 206; }

/// A record that could not describe a real file must not touch the one on disk: "{}" would cut it to nothing.
std::string_view FaultOf(const AssetInfo& info) {
    if (info.url.empty()) return "no address";
    if (info.size <= 0) return "no size";
    const bool hex = std::ranges::all_of(info.md5, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    // all_of holds for an empty string, so the length test is what rejects a missing MD5.
    if (info.md5.size() != 32 || !hex) return "no MD5";
    return {};
}

/// One file on its way into the cache folder. It is written in place, so that whatever stops it leaves a part to
/// resume.
class Download {
public:
    Download(std::string file, AssetInfo info, DownloadProgress progress)
        : file_(std::move(file)), info_(std::move(info)), progress_(std::move(progress)) {
        std::error_code ignored;  // opening reports it
        fs::create_directories(fs::path(file_).parent_path(), ignored);
        // Append mode creates a missing file, which Length needs, and puts each write at the
        // current end, even after resize_file has cut the file under the open stream.
        out_.open(file_, std::ios::binary | std::ios::app);
        // A file that is whole already can be used from a folder that cannot be written.
        if (fs::file_size(file_, ignored) != info_.size) CheckWritten();
        if (Length() > info_.size) fs::resize_file(file_, info_.size);
    }

    /// Whether any of the file came over the network.
    bool Transferred() const { return transferred_; }

    Task<> Pass() {
        if (Length() < info_.size) co_await FetchRest();
        if (Length() != info_.size) throw Error("DownloadAsset/size");
        if (!CheckAssetMD5(file_, info_.md5)) throw Error("DownloadAsset/md5");
    }

    /// After a failed pass: a part can still be completed, a whole that is wrong cannot.
    void DiscardIfWhole() const {
        if (Length() >= info_.size) fs::resize_file(file_, 0);
    }

private:
    int64_t Length() const { return static_cast<int64_t>(fs::file_size(file_)); }

    void CheckWritten() const {
        if (!out_) throw Error("cannot write {}: {}", file_, std::strerror(errno));
    }

    Task<> FetchRest() {
        HttpOptions request = NetworkHelper::CreateRequest(info_.url, "GET");
        request.headers["Range"] = fmt::format("bytes={}-", Length());
        // Follows the status that comes with each piece, so that the body of a 503 neither reaches
        // the file nor counts as progress.
        bool is_content = false;
        const auto observer = [&](const ResponseEvent& event) {
            if (const auto* piece = std::get_if<DataEvent>(&event)) {
                is_content = CarriesContent(piece->status_code);
                if (is_content) Append(piece->data);
            } else if (const auto* download = std::get_if<DownloadEvent>(&event); download && is_content) {
                // size - total is where this reply began: of 200000 bytes, a reply of 100000 with
                // 25000 received gives 125000. The clamp holds the last report at 199999; its
                // bounds are in order because size is at least 1.
                const int64_t loaded = info_.size + download->received - download->total;
                progress_(static_cast<int>(std::clamp<int64_t>(loaded, 0, info_.size - 1)), info_.size);
            }
        };
        const ResponseData reply = co_await NetworkHelper::GetResponse(std::move(request), false, observer);
        if (!CarriesContent(reply.status_code)) throw Error("DownloadAsset/download");
    }

    /// One byte too many shows that the reply is not this file; an endless one must not fill the disk.
    void Append(std::string_view bytes) {
        // With 199990 of 200000 bytes on disk, a piece of 50 is cut to 11. The 64-bit 1 prevents
        // overflow at the largest int, and the flush lets Length, which asks the file system,
        // count the piece at once.
        out_ << bytes.substr(0, info_.size + int64_t{1} - Length()) << std::flush;
        CheckWritten();
        transferred_ = true;
        if (Length() > info_.size) throw Error("DownloadAsset/size");
    }

    std::string file_;
    AssetInfo info_;
    DownloadProgress progress_;
    std::ofstream out_;
    bool transferred_ = false;
};

}  // namespace

Task<AssetInfo> GetAssetInfo(std::string path) {
    const AnonymousRecord body{{"app_version", fmt::format("{}-{}", AppConfig::Tag, AppConfig::Get().Version)},
                               {"deviceModel", Device().model},
                               {"operatingSystem", Device().operating_system},
                               {"asset_path", path}};
    const std::string reply = co_await Call("GetAssetInfo", "/ott/v2/get_asset_info2", JsonMapper::ToJson(body));
    AssetInfo info = JsonMapper::ToObject<AssetReply>(reply);
    if (const std::string_view fault = FaultOf(info); !fault.empty()) {
        Log::Warning("the server's record of {} has {}", path, fault);
        throw Error("GetAssetInfo");
    }
    co_return info;
}

Task<std::string> DownloadAsset(std::string path, DownloadProgress cb_progress) {
    const std::string file = Paths::Cache() + "/" + path;
    const AssetInfo info = co_await GetAssetInfo(path);
    Log::Debug("DownloadAsset to: \"{}\"", file);
    Download download(file, info, std::move(cb_progress));

    bool first = true;
    // Only the second pass has a failure behind it, so the first discards nothing. After the last
    // failure a whole file with a wrong MD5 stays; the next call's first pass rejects it without a
    // request, and its second fetches it anew.
    const auto pass = [&] {
        if (!std::exchange(first, false)) download.DiscardIfWhole();
        return download.Pass();
    };
    co_await RetryWithDelay(pass, 2, 0);

    if (download.Transferred()) {
        ForgetReplacedDownloads(file);
        SetCacheDown(info.size, file);
    }
    Log::Debug("DownloadAsset Done: \"{}\"", path);
    co_return file;
}

bool CheckAssetMD5(const std::string& file, const std::string& hash) {
    const std::string digest = Md5OfFile(file);
    if (digest != hash) Log::Warning("md5 mismatch: {} != {}", digest, hash);
    return digest == hash;
}

Task<std::optional<std::string>> CheckNewVersion() {
    const AppConfig& config = AppConfig::Get();
    const AnonymousRecord body{{"app_tag", AppConfig::Tag},
                               {"app_version", config.Version},
                               {"channel_tag", config.targetPlatform},
                               {"platform_tag", config.target_duan}};
    // Post, unlike Call, does not throw on other statuses, so each of them reads as no newer
    // version.
    const ResponseData reply = co_await Post("CheckNewVersion", "/ott/v2/check_new", JsonMapper::ToJson(body));
    co_return reply.status_code == 200 ? std::optional(reply.data) : std::nullopt;
}

}  // namespace CacheHelper
