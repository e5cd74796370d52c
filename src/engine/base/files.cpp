/*
 * Reads and writes whole files and manages temporary folders, turning failures into an Error with
 * the path and the system's reason.
 */
#include "engine/base/files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/error.h"

namespace engine {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) throw Error("cannot read {}: {}", path, error.message());
    std::string bytes(size, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        throw Error("cannot read {}: {}", path, std::strerror(errno));
    }
    return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    static std::atomic<int> serial;
    // The process id and the serial number keep two writers of the same path from sharing a
    // partial file.
    const std::string partial = fmt::format("{}.{}-{}.partial", path, getpid(), serial++);
    std::error_code error;
    // A failure here is not checked, since opening the partial file then fails and is reported
    // below.
    fs::create_directories(fs::path(path).parent_path(), error);

    std::ofstream out(partial, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename.
    out.close();
    if (!out || std::rename(partial.c_str(), path.c_str()) != 0) {
        // Taken before the clean-up, which may change errno.
        const std::string reason = std::strerror(errno);
        fs::remove(partial, error);
        throw Error("cannot write {}: {}", path, reason);
    }
}

TempFolder::TempFolder() : path_(fs::temp_directory_path() / "littlesums-XXXXXX") {
    // mkdtemp replaces the six X characters in place, so path_ then holds the real name.
    if (!mkdtemp(path_.data())) throw Error("cannot make {}: {}", path_, std::strerror(errno));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace engine
