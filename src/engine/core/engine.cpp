/*
 * Takes components through their life: attached, created, live, started, disabled, destroyed, with
 * flags on each component recording how far it has come. runFrame drives the order: starts,
 * physics steps, onFrame, routines, delayed calls, services, onAfterFrame, and last the pending
 * destruction and scene load. Callbacks may create, disable or destroy things while a loop is
 * running. For that reason the loops over components go by index, the frame lists get holes
 * instead of erasures, and the waiting queues hold handles that are looked up again before use.
 */
#include "engine/core/engine.hpp"

#include "engine/log/log.hpp"

#include <algorithm>

namespace engine {
namespace {
// Slack for comparing accumulated frame times with due times and step lengths.
constexpr double kTimeSlack = 1e-7;

// The cast checks nothing, so the id must have been taken from a component. Component and object
// ids are kept in separate queues for this reason, and callers take null to mean that the entity
// is gone.
Component* findComponent(HandleId id) {
    return static_cast<Component*>(HandleTable::find(id));
}
GameObject* findGameObject(HandleId id) {
    return static_cast<GameObject*>(HandleTable::find(id));
}
} // namespace

// The counter is shared by all engines of the process, so a service type has the same index in
// each of them, and systemSlots_ may hold null gaps for types an engine never created.
std::size_t engine_detail::nextSystemSlot() {
    static std::size_t slots = 0;
    return slots++;
}

Engine::Engine(EngineOptions options) : random_(options.seed) {
    time_.fixedDeltaTime = options.fixedDeltaTime;
    time_.maximumDeltaTime = options.maximumDeltaTime;
}

Engine::~Engine() {
    // The last scene ends like any other, so services stay quiet about the objects going away.
    for (auto& system : systems_) {
        system->sceneUnloading();
    }
    // The last root goes first. back() is read anew each round because onDestroy may add or remove
    // roots.
    while (!roots_.empty()) {
        destroyNow(*roots_.back());
    }
    routines_.clear();
    invokes_.clear();
    // Services go after the objects, so onDestroy can still reach them. The slots are raw pointers
    // into systems_ and are emptied before their targets.
    systemSlots_.clear();
    systems_.clear();
}

// --- Objects -------------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    adopt(std::move(object), parent);
    // A root starts active; a child takes the state of its parent.
    created.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return created;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    // The scope holds back onCreate and onEnable until the whole subtree is copied, so these
    // callbacks see a complete copy. Inside an outer scope they wait for that one.
    BuildScope scope(*this);
    return copyTree(original, parent);
}

GameObject& Engine::copyTree(const GameObject& original, GameObject* parent) {
    GameObject& copy = createObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.transform_.copyLocalFrom(original.transform_);
    copy.activeSelf_ = original.activeSelf_;
    // Set before any component is added, because attachComponent reads it to decide on activation.
    // An original that is itself active, copied under an inactive parent, gives false here.
    copy.activeInHierarchy_ = copy.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    for (const auto& component : original.components_) {
        if (component->destroyPending_) {
            continue;
        }
        const ComponentClass& componentClass = *component->class_;
        if (!componentClass.cloner()) {
            log::warning("Component " + componentClass.name() + " cannot be copied; \"" + original.name_ +
                         "\" is copied without it");
            continue;
        }
        copy.attach(componentClass.cloner()(*component), componentClass);
    }
    for (const auto& child : original.children_) {
        copyTree(*child, &copy);
    }
    return copy;
}

// Only marks and queues; destroyPending does the work. The queue holds a handle because the object
// may be gone by then, for example together with its parent.
void Engine::destroy(GameObject& object) {
    if (object.destroyPending_) {
        return;
    }
    object.destroyPending_ = true;
    pendingDestroyObjects_.push_back(object.handleId());
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) {
        return;
    }
    // A live component keeps getting its callbacks until the end of the frame. The flag stops it
    // from being activated again and from being copied.
    component.destroyPending_ = true;
    pendingDestroyComponents_.push_back(component.handleId());
}

GameObject* Engine::findObject(std::string_view name) const {
    GameObject* found = nullptr;
    // A std::function, because the lambda has to call itself. Returning true ends the search at
    // every level.
    std::function<bool(GameObject&)> search = [&](GameObject& object) {
        if (object.name_ == name) {
            found = &object;
            return true;
        }
        for (const auto& child : object.children_) {
            if (search(*child)) {
                return true;
            }
        }
        return false;
    };
    for (const auto& root : roots_) {
        if (search(*root)) {
            break;
        }
    }
    return found;
}

// Visits a parent before its children. Because the sizes are read again each round, objects that
// visit appends further along are visited in the same walk.
void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        visit(object);
        for (std::size_t i = 0; i < object.children_.size(); ++i) {
            walk(*object.children_[i]);
        }
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        walk(*roots_[i]);
    }
}

void Engine::forEachRoot(const std::function<void(GameObject&)>& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        visit(*roots_[i]);
    }
}

std::size_t Engine::objectCount() const {
    std::size_t count = 0;
    forEachObject([&count](GameObject&) { ++count; });
    return count;
}

// The object must be in its parent's children, or in roots_ when it has no parent, as adopt leaves
// it. The caller gets ownership, and dropping the result frees the whole subtree.
std::unique_ptr<GameObject> Engine::release(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [&object](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    object.parent_ = nullptr;
    return owned;
}

void Engine::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
}

// --- Activation ----------------------------------------------------------------------------------

void Engine::attachComponent(Component& component) {
    // Numbers grow in order of attachment. runStarts sorts by them, so onStart follows that order
    // within a batch even when activation came in another.
    component.sequence_ = nextSequence_++;
    if (component.owner_->activeInHierarchy_) {
        activateComponent(component);
    }
}

// Takes a component as far as its state allows, and may be called again at any stage. On an active
// object a disabled component still gets onCreate, but goes no further until it is enabled.
void Engine::activateComponent(Component& component) {
    if (component.destroyPending_) {
        return;
    }
    if (buildDepth_ > 0) {
        // During a build only the handle is queued, and once per component; endBuild calls this
        // method again for it.
        if (!component.awakeQueued_) {
            component.awakeQueued_ = true;
            pendingAwake_.push_back(component.handleId());
        }
        return;
    }
    const GameObject& object = *component.owner_;
    if (!object.activeInHierarchy_) {
        return;
    }
    const ComponentClass& componentClass = *component.class_;
    if (!component.created_) {
        // Set before the callback, so an activation from inside onCreate cannot run onCreate a
        // second time.
        component.created_ = true;
        if (componentClass.overrides(kOnCreate)) {
            component.onCreate();
        }
    }
    // Asked again because onCreate may have deactivated the object, disabled or destroyed the
    // component, or already made it live through a nested call.
    if (!object.activeInHierarchy_ || !component.enabled_ || component.live_ || component.destroyPending_) {
        return;
    }
    component.live_ = true;
    ++liveChanges_;
    if (componentClass.overrides(kOnPhysicsStep)) {
        addToList(component, kPhysicsList);
    }
    if (componentClass.overrides(kOnFrame)) {
        addToList(component, kFrameList);
    }
    if (componentClass.overrides(kOnAfterFrame)) {
        addToList(component, kAfterFrameList);
    }
    // started_ is never reset here, so enabling a component again after its onStart does not queue
    // another one.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back({component.sequence_, component.handleId()});
    }
    // Comes last, so an onEnable that disables its own component finds the lists and the flag in
    // place to be undone.
    if (componentClass.overrides(kOnEnable)) {
        component.onEnable();
    }
}

void Engine::disableComponent(Component& component) {
    if (!component.live_) {
        return;
    }
    // Cleared before the callback, so a nested disable from onDisable returns at once.
    component.live_ = false;
    ++liveChanges_;
    for (FrameList list : {kPhysicsList, kFrameList, kAfterFrameList}) {
        removeFromList(component, list);
    }
    if (component.class_->overrides(kOnDisable)) {
        component.onDisable();
    }
}

void Engine::propagateActivation(GameObject& object, bool active) {
    if (object.activeInHierarchy_ == active) {
        return;
    }
    // Set before the loop, because activateComponent returns early on an inactive object.
    object.activeInHierarchy_ = active;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (active) {
            activateComponent(component);
        } else {
            disableComponent(component);
            // Routines stop when the object is deactivated; disableComponent alone leaves them
            // running.
            routines_.stopAll(component);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        // A child switched off by itself stays inactive whatever its parent does, and its subtree
        // is left alone with it.
        if (child.activeSelf_) {
            propagateActivation(child, active);
        }
    }
}

// Only the outermost scope gets past this count. The depth is then 0, so activateComponent runs
// the callbacks instead of queueing again.
void Engine::endBuild() {
    if (--buildDepth_ > 0) {
        return;
    }
    while (!pendingAwake_.empty()) {
        std::vector<HandleId> batch;
        // Swapped out first, because a callback may open a scope of its own, which fills
        // pendingAwake_ while this batch is being walked.
        batch.swap(pendingAwake_);
        for (HandleId id : batch) {
            if (Component* component = findComponent(id)) {
                component->awakeQueued_ = false;
                activateComponent(*component);
            }
        }
    }
}

// The stored slot lets removeFromList find the entry without a search. The raw pointer stays valid
// because both forms of destroyNow see to it that a live component is disabled before it is freed.
void Engine::addToList(Component& component, FrameList list) {
    component.frameSlots_[list] = static_cast<int>(lists_[list].size());
    lists_[list].push_back(&component);
}

void Engine::removeFromList(Component& component, FrameList list) {
    int& slot = component.frameSlots_[list];
    if (slot < 0) {
        return;
    }
    // A null instead of an erase keeps the indices of a running runList valid. A negative slot
    // means the component is not in this list.
    lists_[list][static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    listHasHoles_[list] = true;
}

template <class F> void Engine::runList(FrameList list, F call) {
    auto& components = lists_[list];
    // The size is read each round, so components added during the pass are reached too, but those
    // whose onStart is still due are skipped.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        if (component && component->started_) {
            call(*component);
        }
    }
    compactList(list);
}

// Closes the holes and keeps the order. With [A, null, C], A keeps slot 0, C moves to slot 1 and
// the size becomes 2. Must not run during a pass over the same list, as it shifts the entries.
void Engine::compactList(FrameList list) {
    if (!listHasHoles_[list]) {
        return;
    }
    listHasHoles_[list] = false;
    auto& components = lists_[list];
    std::size_t kept = 0;
    for (Component* component : components) {
        if (component) {
            component->frameSlots_[list] = static_cast<int>(kept);
            components[kept++] = component;
        }
    }
    components.resize(kept);
}

// --- Scenes --------------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void Engine::loadScene(std::string name) {
    // A later request in the same frame replaces this one, so only the last scene asked for is
    // loaded.
    pendingScene_ = std::move(name);
    scenePending_ = true;
}

bool Engine::loadSceneNow(const std::string& name) {
    const auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        log::error("Scene not found: " + name);
        return false;
    }
    // A copy, so the running builder survives if it registers its own scene name anew.
    const SceneBuilder builder = found->second;
    for (auto& system : systems_) {
        system->sceneUnloading();
    }
    // Handles are gathered first because destroyNow erases from roots_, and its callbacks may
    // change that list as well.
    std::vector<HandleId> doomed;
    for (const auto& root : roots_) {
        if (!root->persistent_) {
            doomed.push_back(root->handleId());
        }
    }
    for (HandleId id : doomed) {
        if (GameObject* object = findGameObject(id)) {
            destroyNow(*object);
        }
    }
    // Calls on persistent objects survive the change of scene; those whose component is gone are
    // dropped.
    std::erase_if(invokes_, [](const DelayedCall& call) { return findComponent(call.component) == nullptr; });
    // Set before the builder, so onCreate already reads the new name.
    sceneName_ = name;
    {
        // The inner block closes the scope before sceneLoaded, so services hear of the scene once
        // its onCreate and onEnable calls have run.
        BuildScope scope(*this);
        builder(*this);
    }
    for (auto& system : systems_) {
        system->sceneLoaded(name);
    }
    log::info("Scene loaded: " + name);
    return true;
}

// --- Destruction ---------------------------------------------------------------------------------

void Engine::destroyPending() {
    // Repeats because onDestroy may ask for more destruction, which then still happens in this
    // frame.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<HandleId> components;
        components.swap(pendingDestroyComponents_);
        for (HandleId id : components) {
            if (Component* component = findComponent(id)) {
                destroyNow(*component);
            }
        }
        std::vector<HandleId> objects;
        objects.swap(pendingDestroyObjects_);
        for (HandleId id : objects) {
            if (GameObject* object = findGameObject(id)) {
                destroyNow(*object);
            }
        }
    }
}

// Three passes: onDisable across the active part of the tree, then onDestroy, then the memory.
// Callbacks therefore run while every object of the tree still exists.
void Engine::destroyNow(GameObject& object) {
    propagateActivation(object, false);
    notifyDestroy(object);
    std::unique_ptr<GameObject> owned = release(object);
}

// Children are told before their parent. onDestroy pairs with onCreate, so a component that was
// never created gets neither.
void Engine::notifyDestroy(GameObject& object) {
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        notifyDestroy(*object.children_[i]);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // Keeps callbacks of the other components from activating this one again.
        component.destroyPending_ = true;
        if (component.created_ && component.class_->overrides(kOnDestroy)) {
            component.onDestroy();
        }
        routines_.stopAll(component);
    }
}

void Engine::destroyNow(Component& component) {
    disableComponent(component);
    routines_.stopAll(component);
    if (component.created_ && component.class_->overrides(kOnDestroy)) {
        component.onDestroy();
    }
    // Stops what onDestroy itself may have started; the component is freed just below.
    routines_.stopAll(component);
    auto& components = component.owner_->components_;
    std::erase_if(components,
                  [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// --- The frame -----------------------------------------------------------------------------------

void Engine::setTimeScale(float scale) {
    // A negative scale becomes 0, which halts game time while real time goes on.
    time_.timeScale = std::max(0.0f, scale);
}

// With the default options, a scale of 0.5 and an empty accumulator, 0.5 real seconds are capped
// to 0.333 and give 0.167 game seconds: 8 physics steps of 0.02, with about 0.007 carried over.
void Engine::runFrame(double realSeconds) {
    const double real = std::clamp(realSeconds, 0.0, static_cast<double>(time_.maximumDeltaTime));
    const double game = real * time_.timeScale;
    ++time_.frameCount;
    time_.realDeltaTime = static_cast<float>(real);
    time_.realTime += real;
    time_.deltaTime = static_cast<float>(game);
    time_.time += game;
    routines_.setClock({time_.frameCount, time_.time, time_.realTime});

    // Runs once per frame, so a component that goes live later in the frame gets onStart, and its
    // first frame callbacks, in the next one.
    runStarts();
    physicsAccumulator_ += game;
    const double step = time_.fixedDeltaTime;
    // The slack lets a sum that rounding left just under a step count as a full one; the
    // accumulator may then fall slightly below zero.
    while (physicsAccumulator_ + kTimeSlack >= step) {
        physicsAccumulator_ -= step;
        runPhysicsStep();
    }
    runList(kFrameList, [](Component& c) { c.onFrame(); });
    routines_.advance();
    runInvokes();
    // By index, because a service may create another one while it advances.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->advance(time_);
    }
    runList(kAfterFrameList, [](Component& c) { c.onAfterFrame(); });
    endOfFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->frameEnded(realSeconds);
    }
}

void Engine::runStarts() {
    // An onStart that brings new components to life refills the queue, and they start in the next
    // round of this same call.
    while (!pendingStarts_.empty()) {
        std::vector<PendingStart> batch;
        batch.swap(pendingStarts_);
        std::sort(batch.begin(), batch.end(),
                  [](const PendingStart& a, const PendingStart& b) { return a.sequence < b.sequence; });
        for (const PendingStart& pending : batch) {
            Component* component = findComponent(pending.component);
            if (!component) {
                continue;
            }
            // Cleared even when the component is not live now, so enabling it later queues it
            // again.
            component->startQueued_ = false;
            if (!component->live_ || component->started_) {
                continue;
            }
            component->started_ = true;
            if (component->class_->overrides(kOnStart)) {
                component->onStart();
            }
        }
    }
}

void Engine::runPhysicsStep() {
    // Code in a physics step reads the step length as deltaTime; the frame's own value is put back
    // afterwards.
    const float frameDelta = time_.deltaTime;
    time_.inPhysicsStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    runList(kPhysicsList, [](Component& c) { c.onPhysicsStep(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->physicsStep(time_.fixedDeltaTime);
    }
    time_.deltaTime = frameDelta;
    time_.inPhysicsStep = false;
}

// An unknown operation is refused here, not when it falls due. The delay counts in game time, so
// it stands still at a time scale of 0.
void Engine::invoke(Component& component, std::string operation, float delaySeconds) {
    if (!component.class_->findOperation(operation)) {
        log::error("Unknown operation \"" + operation + "\" on " + component.class_->name());
        return;
    }
    invokes_.push_back(
        {component.handleId(), std::move(operation), time_.time + delaySeconds, time_.frameCount});
}

void Engine::runInvokes() {
    for (std::size_t i = 0; i < invokes_.size();) {
        const DelayedCall& call = invokes_[i];
        // A call made in frame 5 runs in frame 6 at the earliest, even with no delay, so an
        // operation that invokes itself again cannot keep this loop going.
        if (call.frame >= time_.frameCount || time_.time + kTimeSlack < call.due) {
            ++i;
            continue;
        }
        // Moved out and erased before it runs, because the operation may add to invokes_ and move
        // its storage. The index stays, as the next call has slid into this place.
        const DelayedCall due = std::move(invokes_[i]);
        invokes_.erase(invokes_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Component* component = findComponent(due.component)) {
            callOperation(*component, due.operation);
        }
    }
}

bool Engine::callOperation(Component& component, std::string_view name, const OperationArgument& argument) {
    const Operation* operation = component.class_->findOperation(name);
    if (!operation) {
        log::error("Unknown operation \"" + std::string(name) + "\" on " + component.class_->name());
        return false;
    }
    (*operation)(component, argument);
    return true;
}

void Engine::setApplicationPaused(bool paused) {
    forEachObject([paused](GameObject& object) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            // Components that are disabled or on inactive objects are not told, neither now nor
            // when they go live later.
            if (component.live_ && component.class_->overrides(kOnApplicationPause)) {
                component.onApplicationPause(paused);
            }
        }
    });
}

void Engine::endOfFrame() {
    destroyPending();
    if (scenePending_) {
        // Cleared before the load, so a loadScene made by the new scene's builder stays pending
        // until the end of the next frame.
        scenePending_ = false;
        loadSceneNow(pendingScene_);
        // Clears away what the scene change itself marked for destruction, before the services see
        // the end of the frame.
        destroyPending();
    }
}

} // namespace engine
