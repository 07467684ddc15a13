/*
 * Starts a thief chase and keeps it in a state worth measuring. The constructor loads the chase,
 * adds a spark listener and a pilot, and flies a warm-up whose frames and scrapes are then dropped
 * from the tallies. After that run() advances the frames, keepLive() tops up the countdown and
 * samples the chase between rounds, and report() turns the tallies into counters. run() needs
 * ready(), since a failed setup leaves the pilot unset.
 */
#include "live_chase.hpp"

#include "drone/drone_movement.hpp"
#include "drone/spark_collision_detection.hpp"
#include "game/game_manager.hpp"
#include "game/mission_timer.hpp"
#include "game/ui_manager.hpp"
#include "traffic/car_ai.hpp"

#include <algorithm>

namespace game_bench {
namespace {

// Countdown units (0.1 s each): below 20 s left, 60 s more.
constexpr float kTopUpBelow = 200.0f;
constexpr float kTopUp = 600.0f;

} // namespace

class LiveChase::ScrapeCounter final : public engine::Component {
public:
    void onStart() override {
        // The handler goes through a Ref instead of this, and counts nothing when the Ref comes
        // back empty.
        engine::Ref<ScrapeCounter> self(this);
        SparkCollisionDetection::CollisionDetected.add(*this, [self](const engine::ContactPoint&) {
            if (ScrapeCounter* counter = self.get()) {
                ++counter->scrapes;
            }
        });
    }
    long scrapes = 0;
};

LiveChase::LiveChase(bool keepTraffic) {
    ready_ = session_.loadThiefChase() && session_.takeThiefChase(keepTraffic);
    if (!ready_) {
        return;
    }
    {
        engine::Engine::BuildScope scope(engine());
        scrapes_ = engine().createObject("ScrapeCounter").addComponent<ScrapeCounter>();
    }
    pilot_.emplace(engine(), session_.thief()->gameObject(), kAboveRooftops);
    run(kWarmUpFrames);
    frames_ = 0;
    scrapes_->scrapes = 0;
}

LiveChase::~LiveChase() = default;

void LiveChase::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        pilot_->beforeFrame();
        engine().runFrame(kFrameSeconds);
    }
    frames_ += frames;
}

void LiveChase::keepLive() {
    const GameManager* manager = session_.gameManager();
    if (MissionTimer* timer = manager ? manager->missionTimerScript.get() : nullptr;
        timer && timer->totalTime < kTopUpBelow) {
        // With 150 units left (15 s) the countdown goes to 750 (75 s); at 200 or more it is left
        // alone.
        timer->totalTime += kTopUp;
    }
    ++looks_;
    liveLooks_ += live() ? 1 : 0;
    const CarAI* thief = session_.thief();
    // Looked up again only while the Ref is empty; if several drones are found, the last one is
    // kept.
    if (!drone_) {
        for (DroneMovement* drone : engine().findComponents<DroneMovement>()) {
            drone_ = *drone;
        }
    }
    if (thief && drone_) {
        farthest_ =
            std::max(farthest_, glm::distance(drone_->transform().position(), thief->transform().position()));
    }
}

bool LiveChase::live() const {
    const UIManager* ui = session_.uiManager();
    const CarAI* thief = session_.thief();
    return ui && !ui->isMissionFail && !ui->isMissionWin && ui->gameplayPanel &&
           ui->gameplayPanel->activeInHierarchy() && thief && thief->isActiveAndEnabled();
}

void LiveChase::report(benchmark::State& state) const {
    state.counters["live_share"] =
        looks_ > 0 ? static_cast<double>(liveLooks_) / static_cast<double>(looks_) : 0.0;
    state.counters["drone_to_thief_max_m"] = farthest_;
    state.counters["scrapes_per_frame"] =
        frames_ > 0 ? static_cast<double>(scrapes_->scrapes) / static_cast<double>(frames_) : 0.0;
}

} // namespace game_bench
