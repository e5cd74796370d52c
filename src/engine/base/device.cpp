/*
 * Gathers facts about the machine from uname, sysconf and text files under /etc, /proc and /sys.
 * ReadDevice fills the record, mostly through Field, which turns a missing file or label into a
 * fallback, and Device keeps the result for the life of the process.
 */
#include "engine/base/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/base/digest.h"

namespace engine {
namespace {

/// The rest of the first line that starts with `label`, without the punctuation around it.
std::string Field(const char* path, std::string_view label = "", std::string otherwise = "unknown") {
    // The length is given because the set ends in a zero byte, which device-tree strings carry at
    // their end.
    constexpr std::string_view kPunctuation(" \t:=\"\0", 6);
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(label)) continue;
        const size_t first = line.find_first_not_of(kPunctuation, label.size());
        // With the label PRETTY_NAME, the line PRETTY_NAME="Some Linux" gives Some Linux. A line
        // with nothing but punctuation after the label is passed over.
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(kPunctuation) + 1 - first);
    }
    return otherwise;
}

DeviceInfo ReadDevice() {
    utsname system{};
    uname(&system);
    const auto megabytes = [](long long bytes) { return static_cast<int>(bytes >> 20); };
    // For the video memory atoll turns "unknown" into 0.
    return {
        .unique_id = Sha256("littlesums:" + Field("/etc/machine-id", "", system.nodename)).substr(0, 32),
        .model = Field("/sys/class/dmi/id/product_name", "", Field("/proc/device-tree/model")),
        .name = system.nodename,
        .operating_system = Field("/etc/os-release", "PRETTY_NAME", system.sysname) + " " + system.release,
        .processor = Field("/proc/cpuinfo", "model name", system.machine),
        .memory_megabytes = megabytes(1LL * sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)),
        .graphics_name = Field("/sys/class/drm/card0/device/uevent", "DRIVER"),
        .graphics_megabytes = megabytes(std::atoll(Field("/sys/class/drm/card0/device/mem_info_vram_total").c_str())),
    };
}

}  // namespace

const DeviceInfo& Device() {
    static const DeviceInfo info = ReadDevice();
    return info;
}

}  // namespace engine
