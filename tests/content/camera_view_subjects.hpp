#pragma once
// Every authored camera view of the shipped city with what it must show, read from the built scene:
// the wrongly parked cars, the school crossings (the pedestrians' walk and the signal), the litter
// sites, the plate cars and the thief's car. Boxes come from the subjects' colliders and positions, not
// from the placement rule, so the tests that use them judge the rule from outside.
#include "detection/garbage_properties.hpp"
#include "detection/plate_properties.hpp"
#include "detection/thief_chase_properties.hpp"
#include "detection/traffic_signal_properties.hpp"
#include "detection/wrong_parking_properties.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace test {

struct ViewSubject {
    std::string name;
    engine::GameObject* view = nullptr;  // the CameraView's object
    engine::GameObject* owner = nullptr; // the offender the view belongs to
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    std::vector<engine::GameObject*> shown; // the objects that make up the subject in a picture
};

inline ViewSubject subjectOf(std::string name, engine::GameObject* view, engine::GameObject* owner) {
    ViewSubject subject;
    subject.name = std::move(name);
    subject.view = view;
    subject.owner = owner;
    return subject;
}

inline void growBox(ViewSubject& subject, glm::vec3 point, bool first) {
    subject.min = first ? point : glm::min(subject.min, point);
    subject.max = first ? point : glm::max(subject.max, point);
}

// The world box of the object's own box collider.
inline void boxOfCollider(ViewSubject& subject, const engine::GameObject& object) {
    const auto* box = object.getComponent<engine::BoxCollider>();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        growBox(subject, object.transform().transformPoint(box->center() + box->size() * sign), corner == 0);
    }
}

inline std::vector<ViewSubject> cityViewSubjects(engine::Engine& engine) {
    std::vector<ViewSubject> subjects;
    for (auto* car : engine.findComponents<WrongParkingProperties>(true)) {
        ViewSubject s =
            subjectOf(car->gameObject().name() + " scan", car->scanningCamera.get(), &car->gameObject());
        boxOfCollider(s, car->gameObject());
        s.shown = {&car->gameObject()};
        subjects.push_back(s);
    }
    for (auto* crossing : engine.findComponents<TrafficSignalProperties>(true)) {
        ViewSubject s = subjectOf(crossing->gameObject().name() + " crossing", crossing->crossingCamera.get(),
                                  &crossing->gameObject());
        const glm::vec3 pole = crossing->transform().position();
        growBox(s, pole, true);
        growBox(s, pole + glm::vec3(0.0f, 4.2f, 0.0f), false);
        for (std::size_t i = 0; i < crossing->civillian.size(); ++i) {
            engine::GameObject& walker = crossing->civillian[i]->gameObject();
            for (glm::vec3 at :
                 {walker.transform().position(), crossing->civillianDestination[i]->transform().position()}) {
                growBox(s, at, false);
                growBox(s, at + glm::vec3(0.0f, 1.7f, 0.0f), false);
            }
            s.shown.push_back(&walker);
        }
        subjects.push_back(s);
    }
    for (auto* site : engine.findComponents<GarbageProperties>(true)) {
        ViewSubject s =
            subjectOf(site->gameObject().name() + " litter", site->crossingCamera.get(), &site->gameObject());
        boxOfCollider(s, site->gameObject());
        s.shown = {&site->gameObject()};
        subjects.push_back(s);
    }
    for (auto* plate : engine.findComponents<PlateProperties>(true)) {
        ViewSubject s = subjectOf(plate->gameObject().name() + " plate", plate->fakePlateCamera.get(),
                                  &plate->gameObject());
        boxOfCollider(s, plate->gameObject());
        s.shown = {&plate->gameObject()};
        subjects.push_back(s);
    }
    for (auto* thief : engine.findComponents<ThiefChaseProperties>(true)) {
        ViewSubject s = subjectOf("ThiefCar", thief->thiefCamera.get(), &thief->gameObject());
        boxOfCollider(s, thief->gameObject());
        s.shown = {&thief->gameObject()};
        subjects.push_back(s);
    }
    return subjects;
}

} // namespace test
