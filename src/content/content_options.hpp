#pragma once
// What a run of the game hands its authored scenes: the developer switch (--dev), the ad unit
// identifiers of the build and the data directory.
#include "ads/ad_unit_ids.hpp"

#include <filesystem>

namespace content {

struct ContentOptions {
    bool developerTools = false;         // the city gets the screenshot keys and the walking viewer
    AdUnitIds adUnits;                   // the AdManager's five identifiers, set before its first frame
    std::filesystem::path dataDirectory; // where developer screenshots go; empty: the platform's
};

} // namespace content
