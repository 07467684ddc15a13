#pragma once
// The game as the application runs it headless, inside a benchmark: a preference store, the local ad
// network, an engine with the game's scenes and the silent audio backend, at a fixed 1/60 s frame.
#include "ads/ad_network.hpp"
#include "ads/local_ad_network.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"

#include <filesystem>
#include <memory>
#include <optional>

class CarAI;
class GameManager;
class UIManager;

namespace game_bench {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

class CitySession {
public:
    // In memory, or in a prefs.db file of `dataDirectory` as the game keeps it (saves hit the disk).
    explicit CitySession(std::optional<std::filesystem::path> dataDirectory = std::nullopt,
                         std::uint32_t seed = 1);
    CitySession(const CitySession&) = delete;
    CitySession& operator=(const CitySession&) = delete;
    ~CitySession();

    engine::Engine& engine() { return *engine_; }
    engine::prefs::Store& store() { return store_; }
    LocalAdNetwork& adNetwork() { return adNetwork_; }

    void runFrames(int frames);
    // Loads "Gameplay" again and again, each time after a visit to another kind, until the game manager
    // draws the thief chase (mission 4); false when 50 visits never do.
    bool loadThiefChase();
    // Presses take action on the thief chase's briefing: the thief drives off. With `keepTraffic` the
    // ambient traffic that the chase removes from the city is put back, the heaviest city there is.
    bool takeThiefChase(bool keepTraffic);

    GameManager* gameManager() const;
    UIManager* uiManager() const;
    CarAI* thief() const;

private:
    engine::prefs::Store store_;
    engine::prefs::ActiveStoreScope activeStore_;
    LocalAdNetwork adNetwork_;
    AdNetworkScope adNetworkScope_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace game_bench
