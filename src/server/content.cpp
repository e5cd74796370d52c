/*
 * Finds content files by asset path, describes them by MD5 and size, and serves them whole or in
 * part. Describe and Serve both start with Find, which throws a Refusal unless the path leads to a
 * file on offer. Describe keeps its hashes in `hashed_`, by resolved path and under `mutex_`;
 * Serve touches neither.
 */
#include "server/content.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/downloads.h"
#include "engine/base/digest.h"

namespace littlesums::server {

namespace fs = std::filesystem;

std::string Content::Find(const std::string& asset_path) const {
    if (engine::Downloads::IsDownload(asset_path)) {
        // Checked again with links resolved, since one may point anywhere.
        std::error_code error;
        const fs::path folder = fs::canonical(folder_, error);
        // Fails for a missing file, which so ends in the same refusal as a path of the wrong kind.
        const fs::path file = error ? fs::path() : fs::canonical(folder / asset_path, error);
        if (!error && engine::Downloads::IsDownload(file.lexically_relative(folder).native()) &&
            fs::is_regular_file(file, error)) {
            return file;
        }
    }
    throw Refusal(kNotFound, "no such content file");
}

Content::Info Content::Describe(const std::string& asset_path) {
    const std::string file = Find(asset_path);
    const auto size = static_cast<int64_t>(fs::file_size(file));
    // Taken before hashing: if the file changes meanwhile, the entry holds the old time and the
    // next call hashes again.
    const int64_t modified = fs::last_write_time(file).time_since_epoch().count();
    {
        std::lock_guard lock(mutex_);
        const auto known = hashed_.find(file);
        if (known != hashed_.end() && known->second.info.size == size && known->second.modified == modified) {
            return known->second.info;
        }
    }
    const Info info{engine::Md5OfFile(file), size};  // Unlocked: a long video must not hold up the other TVs.
    std::lock_guard lock(mutex_);
    hashed_[file] = {info, modified};
    return info;
}

Reply Content::Serve(const std::string& asset_path, const std::optional<ByteRange>& range) const {
    const std::string file = Find(asset_path);
    const auto size = static_cast<int64_t>(fs::file_size(file));
    Reply reply{.content_type = file.ends_with(".mp4") ? "video/mp4" : "application/octet-stream",
                .headers = {{"Accept-Ranges", "bytes"}},
                .file = FilePart{file, 0, size}};
    if (!range) return reply;

    // Without a first byte, the range asks for the end of the file: of 1000 bytes, the last 200
    // start at 800, and the last 5000 at 0.
    const int64_t first = range->first ? *range->first : size - std::min(range->last.value_or(0), size);
    const int64_t last = range->first && range->last ? std::min(*range->last, size - 1) : size - 1;
    // Also met by every range of an empty file, where `last` is -1.
    if (first > last) return {.status = kBadRange, .headers = {{"Content-Range", fmt::format("bytes */{}", size)}}};
    reply.status = kPartialContent;
    reply.headers["Content-Range"] = fmt::format("bytes {}-{}/{}", first, last, size);
    reply.file = FilePart{file, first, last - first + 1};
    return reply;
}

}  // namespace littlesums::server
