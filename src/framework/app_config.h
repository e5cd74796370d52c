// What this build of the app is.
#pragma once

#include <string>
#include <vector>

#include "engine/base/global.h"
#include "framework/tools/bundle_filter.h"
#include "json/type.h"

/// The sales channel. Both the members' names and their numbers are relied on.
enum class TargetPlatform {
    Tarsin,
    Belvo,
    Quorril,
    Sendal,
    Pavrik,
    Harnel,
    Durnay,
    Keltro,
    Sorbane,
    Telvik,
    Gosmer,
    Ruvelle,
    Bastrel,
    Yestrel,
    Calpor,
    Drisset,
    Nembril,
    Vossik,
    Ambrel,
    Frelt,
    Istrov,
    Poltane
};
JSON_ENUM(TargetPlatform, Tarsin, Belvo, Quorril, Sendal, Pavrik, Harnel, Durnay, Keltro, Sorbane, Telvik, Gosmer,
          Ruvelle, Bastrel, Yestrel, Calpor, Drisset, Nembril, Vossik, Ambrel, Frelt, Istrov, Poltane)

/// The kind of client: a mobile device (yidong) or a TV.
enum class Target_Duan { YiDong, OTT };
JSON_ENUM(Target_Duan, YiDong, OTT)

/// The member's name, which is what the servers and the host are told.
inline std::string NameOf(TargetPlatform channel) {
    return std::string(JsonEnumerators(channel).at(static_cast<int>(channel)).name);
}
inline std::string NameOf(Target_Duan kind) {
    return std::string(JsonEnumerators(kind).at(static_cast<int>(kind)).name);
}

/// Fixed at start.
struct AppConfig {
    static AppConfig& Get() {
        static engine::Global<AppConfig> config;
        return *config;
    }

    static constexpr const char* Tag = "KAT1";  ///< the product code
    std::string Version = "1.2.1";
    TargetPlatform targetPlatform = TargetPlatform::Ruvelle;
    Target_Duan target_duan = Target_Duan::OTT;
    bool isTiaoScene = false;  ///< the old login scene switches scenes after a login
    /// What the splash downloads before anything else.
    std::vector<std::string> EssentialBundles = {"ott/v2/common.ab"};
    /// The units that have a bundle. With 0 the configuration gives no filters, and "bundle_filters.json" does.
    int UnitBundles = 21;

    /// The common bundle and each unit's, where downloads put them.
    std::vector<OrvaneEngine::Tools::BundleFilter> GetBundleFilters() const;
};
