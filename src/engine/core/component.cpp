#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

namespace engine {

Component::Component(const Component& other) : Entity(other), enabled_(other.enabled_) {}

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        engine().activateComponent(*this);
    } else {
        engine().disableComponent(*this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!owner_->activeInHierarchy()) {
        log::warning("Routine not started: " + class_->name() + " on \"" + owner_->name() + "\" is inactive");
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle routine) {
    engine().routines().stop(routine);
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

void Component::invoke(std::string name, float delaySeconds) {
    engine().invoke(*this, std::move(name), delaySeconds);
}

bool Component::callOperation(std::string_view name, const OperationArgument& argument) {
    return engine().callOperation(*this, name, argument);
}

void Component::destroy() {
    engine().destroy(*this);
}

} // namespace engine
