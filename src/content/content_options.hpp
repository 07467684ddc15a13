#pragma once
// What a run of the game hands its authored scenes: the developer switch (--dev), the ad unit
// identifiers of the build, the data directory and the wall clock.
#include "ads/ad_unit_ids.hpp"
#include "engine/platform/clock.hpp"

#include <filesystem>
#include <memory>

namespace content {

struct ContentOptions {
    bool developerTools = false;         // the city gets the screenshot keys and the walking viewer
    AdUnitIds adUnits;                   // the AdManager's five identifiers, set before its first frame
    std::filesystem::path dataDirectory; // where developer screenshots go; empty: the platform's
    // The daily rewards' clock (a replay plays its recorded readings back); empty: the system clock.
    std::shared_ptr<const engine::platform::Clock> clock;
};

} // namespace content
