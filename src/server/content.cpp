#include "server/content.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/digest.h"

namespace littlesums::server {

namespace fs = std::filesystem;

namespace {

/// `inside` is relative to the content folder. A leading dot covers hidden files and ".." alike.
bool IsOffered(const fs::path& inside) {
    if (inside.empty() || inside.is_absolute()) return false;
    if (*inside.begin() == "builtin" || *inside.begin() == "streaming") return false;
    return std::none_of(inside.begin(), inside.end(), [](const fs::path& part) { return part.native()[0] == '.'; });
}

}  // namespace

std::string Content::Find(const std::string& asset_path) const {
    if (asset_path.find('\0') == std::string::npos && IsOffered(asset_path)) {
        // Checked again with links resolved, since one may point anywhere.
        std::error_code error;
        const fs::path folder = fs::canonical(folder_, error);
        const fs::path file = error ? fs::path() : fs::canonical(folder / asset_path, error);
        if (IsOffered(file.lexically_relative(folder)) && fs::is_regular_file(file, error)) return file;
    }
    throw Refusal(kNotFound, "no such content file");
}

Content::Info Content::Describe(const std::string& asset_path) {
    const std::string file = Find(asset_path);
    const auto size = static_cast<int64_t>(fs::file_size(file));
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

    const int64_t first = range->first ? *range->first : size - std::min(range->last.value_or(0), size);
    const int64_t last = range->first && range->last ? std::min(*range->last, size - 1) : size - 1;
    if (first > last) return {.status = kBadRange, .headers = {{"Content-Range", fmt::format("bytes */{}", size)}}};
    reply.status = kPartialContent;
    reply.headers["Content-Range"] = fmt::format("bytes {}-{}/{}", first, last, size);
    reply.file = FilePart{file, first, last - first + 1};
    return reply;
}

}  // namespace littlesums::server
