#pragma once
// The tween service of one engine: moves values from where they are to an end value over a duration of
// game seconds (nothing moves at time scale 0), with an ease, loops, a delay and completion callbacks.
// Every tween is bound to its target's owner (a component or object) and dies with it, without completing,
// so it also ends when its scene unloads; tweens on objects kept across scene loads go on.
//
// When: with the engine services after every onFrame. A tween reads its start value in the first pass
// after it was made (or after its delay) and completes in the first pass at least its delay plus
// loops × duration game seconds after it was made. Tweens run in the order they were made, so of two
// tweens on one value the later one writes last.
#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Transform;

namespace detail {
struct TweenRecord;
class TweenTarget;
} // namespace detail

enum class PositionSpace { World, Local };

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    // A float from `get()` to `end` over `duration` game seconds, written through `set`; dies with `owner`,
    // the component or object that holds the value (get and set are never called after it is gone).
    Tween tweenFloat(const Entity& owner, std::function<float()> get, std::function<void(float)> set,
                     float end, float duration);
    // A float field of a component: `tweenFloat(outline, &Outline::overlayTextureScale, 8.0f, 0.7f)`.
    template <class C> Tween tweenFloat(C& component, float C::*field, float end, float duration);
    // The fill amount of an image (0..1; the end and every written value are clamped to it), reached
    // through the image's own accessors; dies with `image`.
    Tween tweenFillAmount(const Entity& image, std::function<float()> get, std::function<void(float)> set,
                          float end, float duration);
    // The position of `transform` (world or local) to `end` metres; dies with its object.
    Tween tweenPosition(Transform& transform, glm::vec3 end, float duration,
                        PositionSpace space = PositionSpace::World);

    // Tweens not yet completed or killed, whose targets are alive.
    std::size_t activeCount() const;

    void advance(const Time& time) override;
    void sceneLoaded(std::string_view name) override;

private:
    Tween add(const Entity& owner, std::unique_ptr<detail::TweenTarget> target, float duration);
    void dropFinished();

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenRecord>> records_;
};

template <class C> Tween TweenSystem::tweenFloat(C& component, float C::*field, float end, float duration) {
    const Ref<C> target(component);
    return tweenFloat(
        component, [target, field] { return target ? (*target).*field : 0.0f; },
        [target, field](float value) {
            if (target) {
                (*target).*field = value;
            }
        },
        end, duration);
}

} // namespace engine
