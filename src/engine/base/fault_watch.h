// For a caller that must know whether its listeners failed, which a Callback keeps from it.
#pragma once

#include <cstdint>

namespace engine {

class FaultWatch {
public:
    FaultWatch();

    /// Whether a fault has been reported since this watch was made.
    bool SawFault() const;

private:
    int64_t reported_before_;
};

}  // namespace engine
