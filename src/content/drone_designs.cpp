/*
 * Derives a drone's flight tuning and its visible model from one DroneDesign. droneTuning turns
 * the table's speeds and forces into shared movement data, and reachedTopSpeed solves for the
 * speed that this tuning settles at. buildDroneModel first places the hull, then collects rotor
 * positions according to the frame, and last puts a motor and a propeller at each position, so a
 * new frame kind only has to fill the rotor list.
 */
#include "content/drone_designs.hpp"

#include "content/build_helpers.hpp"
#include "content/rotor_blur.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace content {

float reachedTopSpeed(const DroneDesign& design) {
    // Per physics step of dt: the limiter moves the speed v toward the limit by 5·dt of the excess
    // (DroneMovement::ClampingSpeedValues), the drag keeps 1 - drag·dt of it, the thrust adds F/m·dt.
    // At the fixed point v = keep·((1 - share)·v + share·limit) + F/m·dt.
    const float dt = engine::EngineOptions{}.fixedDeltaTime;
    const float share = 5.0f * dt;
    const float keep = 1.0f - kDroneDrag * dt;
    const float push = design.thrust / kDroneMass * dt;
    // The equation above solved for v. With a step of 0.02 s, Patrol has share 0.1, keep 0.98 and
    // push 0.8, so v = (0.98 * 0.1 * 12 + 0.8) / (1 - 0.98 * 0.9) = 1.976 / 0.118, about 16.7 m/s.
    // It holds only while the result lies above topSpeed, since the limiter is taken as acting on
    // every step.
    return (keep * share * design.topSpeed + push) / (1.0f - keep * (1.0f - share));
}

std::shared_ptr<DroneMovementData> droneTuning(int drone) {
    // Built once, on the first call. Callers get pointers to the same objects, so a change made
    // through one is seen by all holders of that drone's tuning.
    static const std::array<std::shared_ptr<DroneMovementData>, kDroneDesigns.size()> assets = [] {
        std::array<std::shared_ptr<DroneMovementData>, kDroneDesigns.size()> built;
        for (std::size_t i = 0; i < kDroneDesigns.size(); ++i) {
            const DroneDesign& design = kDroneDesigns[i];
            auto data = std::make_shared<DroneMovementData>();
            data->MaximumPitchSpeed = design.topSpeed;
            data->MaximumRollSpeed = design.topSpeed * 0.7f;
            data->ForwardMovementForce = design.thrust;
            data->SidewardMovementForce = design.thrust * 0.75f;
            data->UpwardMovementForce = design.thrust * 0.6f;
            data->DownwardMovementForce = design.thrust * 0.35f;
            // Turning speed follows the drone's place in the table, not its design: 2.5 for drone
            // 0 up to 3.5 for drone 4. Reordering kDroneDesigns therefore changes it.
            data->MaximumYawSpeed = 2.5f + 0.25f * static_cast<float>(i);
            data->MaximumPitchAmount = 25.0f;
            data->MaximumRollAmount = 25.0f;
            built[i] = std::move(data);
        }
        return built;
    }();
    // A negative or too large number falls back to drone 0 instead of reading outside the array.
    const std::size_t index =
        drone >= 0 && drone < static_cast<int>(assets.size()) ? static_cast<std::size_t>(drone) : 0;
    return assets[index];
}

DroneModel buildDroneModel(engine::Engine& engine, engine::GameObject& parent, const DroneDesign& design,
                           const Palette& palette) {
    using engine::MeshShape;
    const MaterialPtr hull = makeMaterial(std::string(design.name) + "Hull", design.body);
    const MaterialPtr accent = makeMaterial(std::string(design.name) + "Accent", design.accent);

    DroneModel model;
    model.root = &makeChild(engine, parent, "Model");
    engine::GameObject& root = *model.root;
    const float radius = design.span * 0.5f;
    makeMesh(engine, root, "Hull", MeshShape::Box, hull, glm::vec3(0.0f), {0.45f, 0.16f, 0.6f});
    makeMesh(engine, root, "Camera", MeshShape::Sphere, palette.glass, {0.0f, -0.1f, 0.3f}, glm::vec3(0.16f));
    makeMesh(engine, root, "LightBar", MeshShape::Box, accent, {0.0f, 0.1f, 0.0f}, {0.3f, 0.05f, 0.12f});

    // Rotor positions: evenly round the hull for X and ring frames, two rails of rotors for H frames.
    std::vector<glm::vec3> rotors;
    if (design.frame == DroneFrame::H) {
        // H frames need an even rotor count; an odd one would lose a rotor to the integer
        // division.
        const int perSide = design.rotors / 2;
        for (int side : {-1, 1}) {
            for (int i = 0; i < perSide; ++i) {
                // Spreads the rotors from -radius to +radius along the rail: three per side stand
                // at -radius, 0 and +radius. A single rotor sits in the middle, which also avoids
                // dividing by perSide - 1 = 0.
                const float along =
                    perSide == 1 ? 0.0f : (static_cast<float>(i) / (perSide - 1) - 0.5f) * 2.0f * radius;
                rotors.push_back({static_cast<float>(side) * radius * 0.8f, 0.05f, along});
            }
            makeMesh(engine, root, side < 0 ? "RailLeft" : "RailRight", MeshShape::Box, accent,
                     {static_cast<float>(side) * radius * 0.8f, 0.0f, 0.0f}, {0.06f, 0.05f, 2.0f * radius});
        }
        makeMesh(engine, root, "CrossBar", MeshShape::Box, accent, glm::vec3(0.0f),
                 {1.6f * radius, 0.05f, 0.08f});
    } else {
        // Four rotors start at 45 degrees so that the arms form an X; with other counts the first
        // rotor points straight ahead.
        const float start = design.rotors == 4 ? 45.0f : 0.0f;
        for (int i = 0; i < design.rotors; ++i) {
            const float angle =
                glm::radians(start + 360.0f * static_cast<float>(i) / static_cast<float>(design.rotors));
            const glm::vec3 at{std::sin(angle) * radius, 0.05f, std::cos(angle) * radius};
            rotors.push_back(at);
            // The arm is centred halfway to the rotor, is radius long on its own z axis and is
            // turned by the rotor's angle, so it reaches from the hull's middle to the motor.
            makeMesh(engine, root, "Arm" + std::to_string(i), MeshShape::Box, accent, at * 0.5f,
                     {0.06f, 0.05f, radius}, {0.0f, glm::degrees(angle), 0.0f});
        }
        if (design.frame == DroneFrame::Ring) {
            makeMesh(engine, root, "Ring", MeshShape::Cylinder, accent, glm::vec3(0.0f),
                     {2.0f * radius * 0.75f, 0.02f, 2.0f * radius * 0.75f});
        }
    }
    for (std::size_t i = 0; i < rotors.size(); ++i) {
        makeMesh(engine, root, "Motor" + std::to_string(i), MeshShape::Cylinder, accent, rotors[i],
                 {0.09f, 0.05f, 0.09f});
        // Blade and disc are children of this otherwise empty object, so turning it spins both
        // about the rotor's axis.
        engine::GameObject& propeller = makeChild(engine, root, "Propeller" + std::to_string(i),
                                                  rotors[i] + glm::vec3(0.0f, 0.07f, 0.0f));
        auto& blade = makeMesh(engine, propeller, "Blade", MeshShape::Box, palette.propeller, glm::vec3(0.0f),
                               {radius * 0.75f, 0.01f, 0.06f});
        const glm::vec4 blur = palette.propeller->mainColor * glm::vec4(1.0f, 1.0f, 1.0f, 0.3f);
        // Created inside the loop so that each rotor has a disc material of its own, which its
        // RotorBlur receives; the blades share the palette's material.
        const MaterialPtr discMaterial = makeMaterial(std::string(design.name) + "RotorDisc", blur);
        auto& disc = makeMesh(engine, propeller, "BlurDisc", MeshShape::Cylinder, discMaterial,
                              glm::vec3(0.0f), {radius * 0.75f, 0.004f, radius * 0.75f});
        disc.setActive(false);
        auto& rotorBlur = propeller.addComponent<RotorBlur>();
        rotorBlur.blade = blade;
        rotorBlur.disc = disc;
        rotorBlur.discMaterial = discMaterial;
        model.propellers.push_back(propeller);
    }
    return model;
}

} // namespace content
