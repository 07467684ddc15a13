#pragma once
// Counts and times Bullet's own profile zones ("stepSimulation", "rayTest", "dispatchAllCollisionPairs"
// ...) while a BulletZones lives (one at a time, one thread): how often each was entered and the wall
// time spent inside it, nested zones included. For setting a world of ours beside a raw one, zone by
// zone, outside timed rounds (the clock readings cost).
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace bench {

class BulletZones {
public:
    struct Zone {
        long entries = 0;
        double microseconds = 0.0;
    };

    BulletZones();
    BulletZones(const BulletZones&) = delete;
    BulletZones& operator=(const BulletZones&) = delete;
    ~BulletZones();

    // Zones entered from now on count toward `tally` (nullptr: toward none).
    void countInto(std::map<std::string, Zone>* tally);

    void enter(const char* name);
    void leave();

private:
    struct Open {
        const char* name;
        std::chrono::steady_clock::time_point start;
        std::map<std::string, Zone>* tally;
    };
    std::map<std::string, Zone>* tally_ = nullptr;
    std::vector<Open> open_;
};

} // namespace bench
