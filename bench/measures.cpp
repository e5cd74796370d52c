/*
 * Reads the process's CPU time and resident memory from the system, and reduces series of
 * measurements to a percentile or to the scene with the worst one.
 */
#include "bench/measures.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

namespace bench {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double ResidentMiB() {
    double mapped = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> mapped >> resident;
    return resident * getpagesize() / (1 << 20);
}

double Percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    // Picks the nearest rank without interpolating: 200 values at 0.99 give index 197. The series
    // must not be empty.
    return values.at(std::lround(fraction * static_cast<double>(values.size() - 1)));
}

Finding Worst(const ByScene& series, double fraction) {
    Finding worst;
    for (const auto& [scene, values] : series) {
        // On a tie the scene first in name order stays.
        if (const double value = Percentile(values, fraction); value > worst.value) worst = {value, scene};
    }
    return worst;
}

}  // namespace bench
