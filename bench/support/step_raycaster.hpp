#pragma once
// For raw Bullet references that sub-step a btRaycastVehicle as our physics layer does: casts each
// wheel's ray through `rays` on the first sub-step of a physics step and answers the same ray from
// memory on the others (nothing moves between the sub-steps). Call newStep() before each step's first
// vehicle update.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <vector>

namespace bench {

class StepRaycaster final : public btVehicleRaycaster {
public:
    explicit StepRaycaster(btVehicleRaycaster& rays) : rays_(rays) { memo_.reserve(4); }

    void newStep() { memo_.clear(); }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        for (const Memo& memo : memo_) {
            if (memo.from == from && memo.to == to) {
                result = memo.result;
                return memo.object;
            }
        }
        void* object = rays_.castRay(from, to, result);
        memo_.push_back({from, to, result, object});
        return object;
    }

private:
    struct Memo {
        btVector3 from;
        btVector3 to;
        btVehicleRaycasterResult result;
        void* object;
    };
    btVehicleRaycaster& rays_;
    std::vector<Memo> memo_;
};

} // namespace bench
