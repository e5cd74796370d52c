/*
 * Turns exceptions into text and keeps the record of faults. ReportFault logs each one, raises a
 * running count and stores the message while there is room; TakeFaults empties the list but leaves
 * the count alone.
 */
#include "engine/base/error.h"

#include <utility>

#include "engine/base/fault_watch.h"
#include "engine/base/global.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Only the driver collects faults; in the app the list must not grow for ever.
constexpr size_t kMostFaultsKept = 100;
Global<std::vector<std::string>> faults;
Global<int64_t> reported;

}  // namespace

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void ReportFault(const std::exception_ptr& error) {
    std::string message = MessageOf(error);
    Log::Error("fault: {}", message);
    ++*reported;
    if (faults->size() < kMostFaultsKept) faults->push_back(std::move(message));
}

std::vector<std::string> TakeFaults() { return std::exchange(*faults, {}); }

FaultWatch::FaultWatch() : reported_before_(*reported) {}

// Compares counts, not the list, so it still works when the list is full or has been taken
// meanwhile.
bool FaultWatch::SawFault() const { return *reported != reported_before_; }

}  // namespace engine
