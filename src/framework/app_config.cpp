/*
 * Lists the bundles with their archives in the cache: 21 units give "common" and then "sx01" to
 * "sx21", and 0 gives an empty list.
 */
#include "framework/app_config.h"

#include "engine/storage/paths.h"

using namespace OrvaneEngine::Tools;

std::vector<BundleFilter> AppConfig::GetBundleFilters() const {
    std::vector<BundleFilter> filters;
    for (int unit = 0; UnitBundles > 0 && unit <= UnitBundles; ++unit) {
        const std::string name = unit == 0 ? "common" : fmt::format("sx{:02}", unit);
        filters.push_back(
            {name + "/", StoreType::LocalFile, fmt::format("{}/ott/v2/{}.ab", engine::Paths::Cache(), name)});
    }
    return filters;
}
