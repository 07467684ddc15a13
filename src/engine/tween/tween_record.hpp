#pragma once
// The state of one tween, shared by TweenSystem (owner) and Tween handles (weak). Internal to the tween
// library.
#include "engine/core/handle.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// What a tween moves: reads its start value when playback begins and writes values between start and end.
class TweenTarget {
public:
    virtual ~TweenTarget() = default;
    virtual void begin() = 0;
    // `progress` 0 writes the start value, 1 the end value.
    virtual void apply(float progress) = 0;
};

// A value of type T reached through a getter and a setter.
template <class T> class ValueTarget final : public TweenTarget {
public:
    ValueTarget(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void begin() override { start_ = get_(); }
    void apply(float progress) override { set_(start_ + (end_ - start_) * progress); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

struct TweenRecord {
    std::unique_ptr<TweenTarget> target;
    std::vector<HandleId> links; // the tween dies with any of these; the first is its target's owner
    double createdAt = 0.0;      // game seconds
    float duration = 0.0f;       // game seconds per loop
    float delay = 0.0f;          // game seconds before playback begins
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool begun = false;
    bool finished = false; // completed or killed
    bool completed = false;
    std::vector<std::function<void()>> onComplete;
};

bool linksAlive(const TweenRecord& record);
// Moves the tween to its position at game time `now`, completing it when its last loop ends.
void advanceRecord(TweenRecord& record, double now);
// Writes the final value and runs the completion callbacks, once; nothing when a link is gone.
void completeRecord(TweenRecord& record);

} // namespace engine::detail
