// Figures of this process, and sums over series of them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

/// Of all threads together.
double CpuSeconds();
double ResidentMiB();

/// The value that this fraction of them do not exceed.
double Percentile(std::vector<double> values, double fraction);

/// A figure, and the scene it was measured in.
struct Finding {
    double value = 0;
    std::string where;
};

/// A series of measurements for each scene.
using ByScene = std::map<std::string, std::vector<double>>;
/// The scene whose series has the largest such percentile.
Finding Worst(const ByScene& series, double fraction);

}  // namespace bench
