#pragma once
// Who hears of a collider's triggers and collisions: the live components of the collider's object that
// override the callback, then those of its body's object when that is another object. Safe against
// receivers that deactivate, destroy or add components while being called.
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics_detail {

template <class Call>
void callComponents(const Ref<GameObject>& objectRef, CallbackBits callback, Call& call) {
    for (std::size_t i = 0;; ++i) {
        GameObject* object = objectRef.get();
        // An object being deactivated hears nothing, even from components not yet disabled.
        if (!object || !object->activeInHierarchy() || i >= object->components().size()) {
            return;
        }
        Component& component = *object->components()[i];
        if (component.isActiveAndEnabled() && component.componentClass().overrides(callback)) {
            call(component);
        }
    }
}

template <class Call> void forEachReceiver(Collider& collider, CallbackBits callback, Call call) {
    const Ref<GameObject> object(collider.gameObject());
    Ref<GameObject> bodyObject;
    if (Rigidbody* body = collider.attachedRigidbody();
        body && &body->gameObject() != &collider.gameObject()) {
        bodyObject = Ref<GameObject>(body->gameObject());
    }
    callComponents(object, callback, call);
    if (bodyObject) {
        callComponents(bodyObject, callback, call);
    }
}

} // namespace engine::physics_detail
