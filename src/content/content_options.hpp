#pragma once
// What a run of the game hands its authored scenes: the developer switch (--dev) and the ad unit
// identifiers of the build.
#include "ads/ad_unit_ids.hpp"

namespace content {

struct ContentOptions {
    bool developerTools = false; // the city gets the screenshot keys and the walking viewer
    AdUnitIds adUnits;           // the AdManager's five identifiers, set before its first frame
};

} // namespace content
