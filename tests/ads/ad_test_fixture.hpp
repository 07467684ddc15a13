#pragma once
// An engine with a fixed frame step, an in-memory preference store, a scripted ad network and a log
// capture: everything the ad manager's tests share.
#include "ads/ad_manager.hpp"
#include "ads/scripted_ad_network.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace adtest {

// 1/64 s is exact in binary, so whole seconds of frames land exactly on due times.
constexpr double kFrame = 1.0 / 64.0;

struct AdFixture : ::testing::Test {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope{store};
    ScriptedAdNetwork network;
    AdNetworkScope networkScope{network};
    engine::log::StderrSilence quiet;
    engine::log::CaptureSink log;
    engine::Engine engine;

    // Frames of kFrame until `seconds` of real time have passed.
    void run(double seconds) {
        const auto frames = static_cast<long>(std::llround(seconds / kFrame));
        for (long i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }

    // Lines whose whole text is `text`, at `level`.
    int linesEqual(engine::log::Level level, std::string_view text) const {
        int found = 0;
        for (const engine::log::Line& line : log.lines()) {
            found += line.level == level && line.text == text ? 1 : 0;
        }
        return found;
    }
    int infoLines(std::string_view text) const { return linesEqual(engine::log::Level::Information, text); }

    // An AdManager on its own object, past its first frame (so it has asked the network to initialise).
    AdManager& createManager(const std::string& objectName = "AdManager") {
        AdManager& manager = engine.createObject(objectName).addComponent<AdManager>();
        engine.runFrame(kFrame);
        return manager;
    }

    // An AdManager whose network has finished initialising; the set-up calls are cleared.
    AdManager& startedManager() {
        AdManager& manager = createManager();
        network.completeInitialization();
        network.clearCalls();
        log.clear();
        return manager;
    }
};

} // namespace adtest
