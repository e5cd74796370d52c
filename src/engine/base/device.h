// What the system says about the machine.
#pragma once

#include <string>

namespace engine {

/// A text the system does not give is "unknown", a size 0.
struct DeviceInfo {
    std::string unique_id;  ///< the same at every start, and of no use for tracking the machine outside this app
    std::string model;
    std::string name;
    std::string operating_system;
    std::string processor;
    int memory_megabytes = 0;
    std::string graphics_name;
    int graphics_megabytes = 0;
};

/// Read once. Safe from any thread.
const DeviceInfo& Device();

}  // namespace engine
