#pragma once
// The two objects that serve the whole run and that both the menu and the city author, so that either
// scene can be the first: the AudioManager with its five sources, and the AdManager on a canvas of its
// own with the view that draws the advertisements. The first of each lives on; a later copy destroys
// itself when it is created.
#include "ads/ad_unit_ids.hpp"
#include "engine/core/engine.hpp"

class AdManager;
class AudioManager;

namespace content {

// Music loops through the mixer group "Music" and starts by itself; the cues play through "Sound".
AudioManager& buildAudioManager(engine::Engine& engine);

// On top of every other canvas, with the five ad unit identifiers of the build.
AdManager& buildAdManager(engine::Engine& engine, const AdUnitIds& adUnits);

// Gives the mixer the stored music and sound levels, so they hold from the first frame of a run.
void applyStoredVolumes(engine::Engine& engine);

} // namespace content
