/*
 * Reads zip archives through libzip and packs named byte strings into new ones. Open and FromBytes
 * each make a libzip source, over a path or over bytes that the archive keeps, and OpenSource
 * turns it into a handle. Has, Read and Entries share that one handle, so each takes the mutex
 * first. MakeArchive goes the other way: AddEntry queues the entries, zip_close writes them into a
 * growing buffer source, and the buffer is then read back.
 */
#include "engine/assets/archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/base/error.h"

namespace engine {
namespace {

/// Far above any real picture or sound; a damaged size field must not exhaust the memory.
constexpr zip_uint64_t kLargestEntry = 128 << 20;

// The closing function is part of the type, so a handle needs no stored function pointer.
// ZipHandle discards rather than closes, so dropping one writes nothing; only MakeArchive calls
// zip_close.
template <auto Close>
struct Closer {
    void operator()(auto* handle) const { Close(handle); }
};
using ZipHandle = std::unique_ptr<zip_t, Closer<zip_discard>>;
using SourceHandle = std::unique_ptr<zip_source_t, Closer<zip_source_free>>;
using FileHandle = std::unique_ptr<zip_file_t, Closer<zip_fclose>>;

// zip_error_strerror keeps its text inside the error, so the error must live until the message has
// been formatted.
struct ZipError : zip_error_t {
    ZipError() { zip_error_init(this); }
    ~ZipError() { zip_error_fini(this); }
};

/// The archive takes its own reference to the source.
ZipHandle OpenSource(const SourceHandle& source, int flags, const std::string& name) {
    ZipError error;
    ZipHandle zip(zip_open_from_source(source.get(), flags, &error));
    if (!zip) throw Error("{}: cannot open the archive: {}", name, zip_error_strerror(&error));
    // On success the zip owns the reference it was given and drops it when it is closed or
    // discarded, so the caller's handle needs one more. After a failed open the caller still has
    // the only one, hence the throw comes first.
    zip_source_keep(source.get());
    return zip;
}

// Deflating these again would take time for next to no gain. Case counts: "a.PNG" is deflated.
bool IsCompressedAlready(std::string_view entry) {
    return entry.ends_with(".png") || entry.ends_with(".jpg") || entry.ends_with(".mp3") || entry.ends_with(".mp4");
}

// libzip keeps a pointer to `bytes`, not a copy, and reads it in zip_close, so the string must
// outlive that call.
void AddEntry(zip_t* zip, const std::string& entry, const std::string& bytes) {
    // A DOS date has the years since 1980 from bit 9, the month from bit 5 and the day below: 0, 1
    // and 1 give 33.
    constexpr zip_uint16_t kFirstOfJanuary1980 = (1 << 5) | 1;
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds.
        zip_source_free(source);
        throw Error("cannot add {} to an archive: {}", entry, zip_strerror(zip));
    }
    zip_set_file_compression(zip, index, IsCompressedAlready(entry) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // A fixed time keeps the time of packing out of the bytes, so equal entries give equal
    // archives.
    zip_file_set_dostime(zip, index, 0, kFirstOfJanuary1980, 0);
}

}  // namespace

// Members are destroyed last to first, so the handle goes before the bytes it reads.
struct Archive::Zip {
    std::string bytes;  // what `handle` reads, when it is not a file
    ZipHandle handle;
    std::mutex mutex;
};

Archive::Archive(std::string name, std::unique_ptr<Zip> zip) : name_(std::move(name)), zip_(std::move(zip)) {}
// Defaulted here because destroying zip_ needs the complete Zip.
Archive::~Archive() = default;

std::shared_ptr<Archive> Archive::Open(const std::string& path) {
    ZipError error;
    const SourceHandle source(zip_source_file_create(path.c_str(), 0, -1, &error));
    if (!source) throw Error("{}: cannot open the archive: {}", path, zip_error_strerror(&error));
    auto zip = std::make_unique<Zip>();
    zip->handle = OpenSource(source, ZIP_RDONLY, path);
    return std::shared_ptr<Archive>(new Archive(path, std::move(zip)));
}

std::shared_ptr<Archive> Archive::FromBytes(std::string bytes, std::string name) {
    if (bytes.empty()) throw Error("{}: cannot open the archive: it is empty", name);
    auto zip = std::make_unique<Zip>();
    zip->bytes = std::move(bytes);
    // The source points into zip->bytes, so the bytes must be in their final place by now: a short
    // string keeps its characters inside the object, and a later move would leave the pointer
    // behind.
    const SourceHandle source(zip_source_buffer_create(zip->bytes.data(), zip->bytes.size(), 0, nullptr));
    zip->handle = OpenSource(source, ZIP_RDONLY, name);
    return std::shared_ptr<Archive>(new Archive(std::move(name), std::move(zip)));
}

bool Archive::Has(const std::string& entry) const {
    const std::lock_guard lock(zip_->mutex);
    return zip_name_locate(zip_->handle.get(), entry.c_str(), 0) >= 0;
}

std::string Archive::Read(const std::string& entry) const {
    const std::lock_guard lock(zip_->mutex);
    zip_t* zip = zip_->handle.get();
    zip_stat_t stat;
    if (zip_stat(zip, entry.c_str(), 0, &stat) < 0) throw Error("{}: there is no {} in it", name_, entry);
    // The size is only what the archive claims, so it is tested before the allocation below;
    // exactly 134217728 bytes still pass.
    if (stat.size > kLargestEntry) throw Error("{}: {} is too large ({} bytes)", name_, entry, stat.size);

    const FileHandle file(zip_fopen_index(zip, stat.index, 0));
    if (!file) throw Error("{}: {} is damaged: {}", name_, entry, zip_strerror(zip));
    std::string bytes(stat.size, '\0');
    char beyond = 0;  // the checksum is only tested by a read that reaches the end
    // The second read must return 0, the end of the entry. It gives 1 when there is more than the
    // stated size and -1 when the checksum fails. An empty entry passes with 0 from both.
    if (zip_fread(file.get(), bytes.data(), stat.size) != stat.size || zip_fread(file.get(), &beyond, 1) != 0) {
        throw Error("{}: {} is damaged: {}", name_, entry, zip_file_strerror(file.get()));
    }
    return bytes;
}

std::vector<std::string> Archive::Entries() const {
    const std::lock_guard lock(zip_->mutex);
    std::vector<std::string> entries;
    for (zip_int64_t i = 0, count = zip_get_num_entries(zip_->handle.get(), 0); i < count; ++i) {
        if (const char* entry = zip_get_name(zip_->handle.get(), i, 0)) entries.emplace_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string MakeArchive(const std::map<std::string, std::string>& entries) {
    // libzip writes nothing at all for no entries, so give the bare end-of-directory record.
    if (entries.empty()) return "PK\5\6" + std::string(18, '\0');

    const SourceHandle buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr));
    ZipHandle zip = OpenSource(buffer, ZIP_TRUNCATE, "a new archive");
    for (const auto& [entry, bytes] : entries) AddEntry(zip.get(), entry, bytes);
    // A failed close does not free the zip, so the handle still discards it during the throw.
    if (zip_close(zip.get()) < 0) throw Error("cannot write an archive: {}", zip_strerror(zip.get()));
    std::ignore = zip.release();  // closing has freed it

    zip_stat_t stat;
    // The buffer outlives the zip through the reference that OpenSource added, and now holds the
    // finished file.
    zip_source_stat(buffer.get(), &stat);
    std::string bytes(stat.size, '\0');
    zip_source_open(buffer.get());
    zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    return bytes;
}

}  // namespace engine
