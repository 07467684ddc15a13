/*
 * Puts a car together from primitive meshes under one "Model" object and returns pointers to the
 * parts that callers may need to move or change. Boxes are placed by their centre and full size in
 * metres. The thin parts reach slightly beyond the surface behind them, so they stay visible.
 */
#include "content/vehicle_models.hpp"

#include "content/build_helpers.hpp"

#include <string>

namespace content {

CarModel buildCarModel(engine::Engine& engine, engine::GameObject& parent, const MaterialPtr& paint,
                       const Palette& palette) {
    using engine::MeshShape;
    CarModel model;
    model.root = &makeChild(engine, parent, "Model");
    engine::GameObject& root = *model.root;
    model.body =
        &makeMesh(engine, root, "Body", MeshShape::Box, paint, {0.0f, 0.6f, 0.0f}, {1.8f, 0.6f, 4.2f});
    makeMesh(engine, root, "Cabin", MeshShape::Box, paint, {0.0f, 1.15f, -0.25f}, {1.6f, 0.55f, 2.1f});
    // The cabin's front face is at -0.25 + 1.05 = 0.80, and the glass reaches from 0.795 to 0.845.
    makeMesh(engine, root, "Windscreen", MeshShape::Box, palette.glass, {0.0f, 1.15f, 0.82f},
             {1.5f, 0.45f, 0.05f});
    makeMesh(engine, root, "RearWindow", MeshShape::Box, palette.glass, {0.0f, 1.15f, -1.31f},
             {1.5f, 0.45f, 0.05f});
    for (float side : {-0.6f, 0.6f}) {
        makeMesh(engine, root, "Headlight", MeshShape::Box, palette.laneMarking, {side, 0.65f, 2.11f},
                 {0.35f, 0.15f, 0.03f});
        makeMesh(engine, root, "TailLight", MeshShape::Box, palette.lampRed, {side, 0.65f, -2.11f},
                 {0.35f, 0.15f, 0.03f});
    }
    // The body ends at -2.10 and the plate's outer face is at -2.13.
    model.plate = &makeMesh(engine, root, "Plate", MeshShape::Box, palette.plate, {0.0f, 0.5f, -2.12f},
                            {0.6f, 0.15f, 0.02f});
    // The order has to match kCarWheelPositions, because one index picks the name, the position
    // and the slot in the model.
    const char* names[4] = {"WheelFL", "WheelFR", "WheelBL", "WheelBR"};
    for (std::size_t i = 0; i < 4; ++i) {
        engine::GameObject& wheel = makeChild(engine, root, names[i], kCarWheelPositions[i]);
        // The tyre's axle is the wheel object's x axis, so a wheel pose from physics turns it correctly.
        makeMesh(engine, wheel, "Tyre", MeshShape::Cylinder, palette.tyre, glm::vec3(0.0f),
                 {2.0f * kCarWheelRadius, 0.12f, 2.0f * kCarWheelRadius}, {0.0f, 0.0f, 90.0f});
        model.wheels[i] = &wheel;
    }
    return model;
}

} // namespace content
