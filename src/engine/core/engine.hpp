#pragma once
// The engine: owns the scene objects, runs the frame, loads scenes, keeps time, routines and delayed calls.
// Single-threaded: everything runs on the thread that calls runFrame.
#include "engine/core/component.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EngineOptions {
    std::uint32_t seed = 1;       // random seed; the same seed replays a run bit for bit
    float fixedDeltaTime = 0.02f; // physics step, game seconds
    float maximumDeltaTime = 1.0f / 3.0f;
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // --- Objects -------------------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A deep copy of `original` and its subtree (components copied by their copy constructors),
    // under `parent` or at the roots. References inside the copy still name what the original named.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Both take effect at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // The first object with that name, active or not, searched depth first from the roots.
    GameObject* findObject(std::string_view name) const;
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    // The root objects only, in creation order.
    void forEachRoot(const std::function<void(GameObject&)>& visit) const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
    std::size_t objectCount() const;
    // Grows whenever a component starts or stops being at work (enabled on an active object, created,
    // destroyed): what is cached about the working components holds while it stays the same.
    std::uint64_t liveChangeCount() const { return liveChanges_; }

    // While a build scope is open, onCreate/onEnable of new components wait until the outermost scope
    // closes, so builders set every field first. Scene builders run inside one.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine) : engine_(&engine) { ++engine_->buildDepth_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope() { engine_->endBuild(); }

    private:
        Engine* engine_;
    };

    // --- Scenes --------------------------------------------------------------------------------
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Loads at the end of the frame: every object not persistent is destroyed, then the builder runs.
    void loadScene(std::string name);
    // Loads at once (outside a frame); false (and an error line) for an unknown scene.
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // --- Time and the frame --------------------------------------------------------------------
    const Time& time() const { return time_; }
    void setTimeScale(float scale);
    float timeScale() const { return time_.timeScale; }
    // One frame of `realSeconds` (capped at maximumDeltaTime).
    void runFrame(double realSeconds);

    // --- Routines, delayed calls, operations ---------------------------------------------------
    RoutineScheduler& routines() { return routines_; }
    void invoke(Component& component, std::string operation, float delaySeconds);
    // Delayed calls still waiting (for tools and leak checks).
    std::size_t pendingInvokeCount() const { return invokes_.size(); }
    bool callOperation(Component& component, std::string_view name, const OperationArgument& argument = {});

    Random& random() { return random_; }

    // --- Services ------------------------------------------------------------------------------
    template <class S> S& system();
    template <class S> S* findSystem() const;

    // Focus lost (true) or regained (false): every live component's onApplicationPause.
    void setApplicationPaused(bool paused);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    enum FrameList { kPhysicsList = 0, kFrameList = 1, kAfterFrameList = 2 };

    void attachComponent(Component& component);
    void activateComponent(Component& component);
    void disableComponent(Component& component);
    void propagateActivation(GameObject& object, bool active);
    void addToList(Component& component, FrameList list);
    void removeFromList(Component& component, FrameList list);
    template <class F> void runList(FrameList list, F call);
    void compactList(FrameList list);
    void runStarts();
    void runPhysicsStep();
    void runInvokes();
    void endOfFrame();
    void destroyPending();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void notifyDestroy(GameObject& object);
    void endBuild();
    GameObject& copyTree(const GameObject& original, GameObject* parent);
    std::unique_ptr<GameObject> release(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);

    struct DelayedCall {
        HandleId component;
        std::string operation;
        double due = 0.0;
        std::uint64_t frame = 0;
    };

    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> lists_[3];
    bool listHasHoles_[3] = {false, false, false};
    struct PendingStart {
        std::uint64_t sequence;
        HandleId component;
    };
    std::vector<PendingStart> pendingStarts_;
    std::vector<HandleId> pendingAwake_;
    std::vector<HandleId> pendingDestroyObjects_;
    std::vector<HandleId> pendingDestroyComponents_;
    std::vector<DelayedCall> invokes_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    double physicsAccumulator_ = 0.0;
    std::uint64_t nextSequence_ = 1;
    int buildDepth_ = 0;
    std::uint64_t liveChanges_ = 0;
    bool quitRequested_ = false;
    // In creation order; systemSlots_[systemSlot<S>()] finds S without comparing type names.
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemSlots_;
};

template <class T> std::vector<T*> Engine::findComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
        root->getComponentsInChildren<T>(found, includeInactive);
    }
    return found;
}

namespace engine_detail {
std::size_t nextSystemSlot();
// One slot per system type for the whole process, handed out on first use.
template <class S> std::size_t systemSlot() {
    static const std::size_t slot = nextSystemSlot();
    return slot;
}
} // namespace engine_detail

template <class S> S& Engine::system() {
    if (S* existing = findSystem<S>()) {
        return *existing;
    }
    auto created = std::make_unique<S>(*this);
    S& result = *created;
    const std::size_t slot = engine_detail::systemSlot<S>();
    if (systemSlots_.size() <= slot) {
        systemSlots_.resize(slot + 1, nullptr);
    }
    systemSlots_[slot] = &result;
    systems_.push_back(std::move(created));
    return result;
}

template <class S> S* Engine::findSystem() const {
    const std::size_t slot = engine_detail::systemSlot<S>();
    return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
}

} // namespace engine
