#pragma once
// A handle to one tween made by TweenSystem. Cheap to copy and safe to keep after the tween has ended, its
// target was destroyed or the engine is gone: it then reads as inactive and every call does nothing.
// Settings apply from the next frame; set them right after making the tween:
//
//   Tween pulse = engine().system<TweenSystem>().tweenFloat(outline, &Outline::overlayTextureScale, 8.0f,
//   0.7f); pulse.setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
#include "engine/tween/ease.hpp"

#include <functional>
#include <memory>

namespace engine {

class Entity;

namespace detail {
struct TweenRecord;
}

enum class LoopType {
    Restart, // every loop runs from the start value to the end value
    Yoyo,    // every second loop runs back from the end value to the start value
};

class Tween {
public:
    Tween() = default;

    // Waiting for its delay or playing: not completed, not killed, its target alive.
    bool isActive() const;
    // Reached its end (or was killed with complete = true).
    bool isComplete() const;

    // Stops the tween. With `complete`, first writes its final value and runs its completion callbacks
    // (once, like a normal end). Nothing happens to a tween that has already ended.
    void kill(bool complete = false);

    // Out-quad unless set.
    Tween& setEase(Ease ease);
    // `count` loops in all (1 plays once, the default); -1 loops for ever and never completes. Any other
    // value below 1 logs a warning and plays once.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Game seconds before playback begins; the start value is read when it does. Negative counts as 0.
    Tween& setDelay(float seconds);
    // Runs once when the last loop ends (never for a killed tween or an infinite loop).
    Tween& onComplete(std::function<void()> callback);
    // Also kills the tween when `entity` is destroyed; link whatever the completion callback uses.
    Tween& setLink(const Entity& entity);

private:
    friend class TweenSystem;
    explicit Tween(std::shared_ptr<detail::TweenRecord> record) : record_(std::move(record)) {}
    // Keeps only the record's flags alive once the tween has ended (the system drops the rest).
    std::shared_ptr<detail::TweenRecord> record_;
};

} // namespace engine
