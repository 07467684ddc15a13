#pragma once
// Ad unit identifiers and the local network's settings, from "ads.json" in the data directory and from
// environment variables, which win over the file. A bad value never stops the game: it gives a warning
// naming the setting and the value used instead, and that value is used.
//
// ads.json, every key optional:
//   { "adUnits": { "interstitial": "...", "rewarded": "...", "banner": "...", "mrec": "...", "appOpen": "..."
//   },
//     "localNetwork": { "fillRate": 0.9, "loadDelaySeconds": 1.0, "rewardedSeconds": 5.0 } }
// Environment: DRONEPATROL_AD_UNIT_INTERSTITIAL, DRONEPATROL_AD_UNIT_REWARDED, DRONEPATROL_AD_UNIT_BANNER,
//   DRONEPATROL_AD_UNIT_MREC, DRONEPATROL_AD_UNIT_APP_OPEN, DRONEPATROL_AD_FILL_RATE,
//   DRONEPATROL_AD_LOAD_DELAY, DRONEPATROL_AD_REWARDED_SECONDS.
#include "ads/ad_unit_ids.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the in-process network behaves (local_ad_network.hpp).
struct LocalAdNetworkSettings {
    float fillRate = 0.9f;         // share of loads that succeed, 0..1
    float loadDelaySeconds = 1.0f; // real seconds from a load request to its result, 0..30
    float rewardedSeconds = 5.0f;  // real seconds a rewarded video runs before it grants the reward, 0..60
};

struct AdSettings {
    AdUnitIds adUnits;
    LocalAdNetworkSettings localNetwork;
};

struct AdSettingsResult {
    AdSettings settings;
    std::vector<std::string> warnings;
};

// The file name looked for in the data directory.
inline constexpr std::string_view kAdSettingsFileName = "ads.json";

// Settings from the text of ads.json; absent keys keep their defaults. Pure: the warnings are returned.
AdSettingsResult parseAdSettings(std::string_view jsonText);

// The value of an environment variable, or nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Puts the variables that `lookup` finds over `result`. A bad one keeps the value in force before it.
void applyAdEnvironment(AdSettingsResult& result, const EnvironmentLookup& lookup);

// The process's environment.
std::optional<std::string> processEnvironment(std::string_view name);

// A settings file longer than this is refused unread, with a warning.
inline constexpr std::size_t kMaxAdSettingsBytes = 1024 * 1024;

// ads.json in `dataDirectory` (a missing file means defaults, silently), then the environment. Every
// warning goes to the log.
AdSettings loadAdSettings(const std::filesystem::path& dataDirectory,
                          const EnvironmentLookup& lookup = processEnvironment);
