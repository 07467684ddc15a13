/*
 * Builds the city as engine objects and lets the engine advance it. The constructor turns each box
 * of the layout into a collider object and each placement into a car with a body, a chassis box,
 * four wheel children and a driver component. From then on a step is one engine frame, in which
 * each driver reads its wheels' speed and sets their torque. The driver's wheel order is shared
 * with the constructor: indices 0 and 1 are the front pair.
 */
#include "physics/our_city.hpp"

#include "engine/math/math.hpp"
#include "engine/physics/physics.hpp"

#include <array>

namespace physics_bench {
namespace {

// The car AI's part in the step: wheel sub-steps, torque by rpm, a slight steer, wheel poses read.
class Driver : public engine::Component {
public:
    // Reads the four wheels before changing any of them, so all get one torque from the same mean
    // rpm. The wheel pointers must be set before the first step, as they are used without a null
    // check.
    void onPhysicsStep() override {
        float rpm = 0.0f;
        for (engine::WheelCollider* wheel : wheels) {
            rpm += wheel->rpm();
        }
        const float torque = motorTorqueFor(rpm / 4.0f);
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            engine::WheelCollider& wheel = *wheels[i];
            if (substeps) {
                wheel.configureVehicleSubsteps(5.0f, 12, 15);
            }
            wheel.setMotorTorque(torque);
            wheel.setBrakeTorque(0.0f);
            wheel.setSteerAngle(i < 2 ? kSteerDegrees : 0.0f);
            glm::vec3 position;
            glm::quat rotation;
            // The pose is not used afterwards; the call puts the cost of reading it into the step,
            // as updateWheelTransform does in RawCity::step().
            wheel.getWorldPose(position, rotation);
        }
    }
    std::array<engine::WheelCollider*, 4> wheels{};
    bool substeps = false;
};

} // namespace

OurCity::OurCity(const CityLayout& layout, bool substeps)
    : engine_(engine::EngineOptions{1, kStep, 1.0f / 3.0f}) {
    // Stays alive to the end of the constructor, so the whole city is created inside one build
    // scope.
    engine::Engine::BuildScope build(engine_);
    engine::GameObject& ground = engine_.createObject("ground");
    ground.addComponent<engine::MeshCollider>().setMesh(layout.groundVertices, layout.groundIndices);
    engine::GameObject& blocks = engine_.createObject("blocks");
    for (const Box& building : layout.buildings) {
        engine::GameObject& object = engine_.createObject("building", &blocks);
        object.transform().setPosition(building.center);
        object.addComponent<engine::BoxCollider>().setSize(building.size);
    }
    for (const CarPlacement& placement : layout.cars) {
        engine::GameObject& car = engine_.createObject("car");
        car.transform().setPosition(placement.position);
        car.transform().setRotation(engine::quatFromEuler({0.0f, placement.headingDegrees, 0.0f}));
        auto& body = car.addComponent<engine::Rigidbody>();
        body.setMass(kCarMass);
        body.setCenterOfMass(glm::vec3(0.0f));
        auto& chassis = car.addComponent<engine::BoxCollider>();
        chassis.setSize(kChassisSize);
        chassis.setCenter(kChassisCenter);
        auto& driver = car.addComponent<Driver>();
        driver.substeps = substeps;
        for (std::size_t i = 0; i < 4; ++i) {
            engine::GameObject& holder = engine_.createObject("wheel", &car);
            // Index 0 is at x = -0.8, z = 1.3, index 1 at x = 0.8, z = 1.3, and 2 and 3 repeat
            // this at z = -1.3. RawCity adds its wheels in the same order.
            holder.transform().setLocalPosition(
                {i % 2 ? kWheelX : -kWheelX, 0.0f, i < 2 ? kWheelZ : -kWheelZ});
            auto& wheel = holder.addComponent<engine::WheelCollider>();
            wheel.setRadius(kWheelRadius);
            wheel.setSuspensionDistance(kSuspensionDistance);
            wheel.setSuspensionSpring(kSpring);
            wheel.setSuspensionDamper(kDamper);
            wheel.setFrictionSlip(kFrictionSlip);
            driver.wheels[i] = &wheel;
        }
    }
}

void OurCity::step() {
    engine_.runFrame(kStep);
}

float OurCity::meanSpeed() const {
    const auto bodies = engine_.findComponents<engine::Rigidbody>();
    float sum = 0.0f;
    for (const engine::Rigidbody* body : bodies) {
        // Drops the vertical part, so bouncing on the springs does not count as speed: (3, -2, 4)
        // counts as 5. Only cars have a Rigidbody here, so the mean is over cars.
        sum += glm::length(body->velocity() * glm::vec3(1.0f, 0.0f, 1.0f));
    }
    return bodies.empty() ? 0.0f : sum / static_cast<float>(bodies.size());
}

} // namespace physics_bench
