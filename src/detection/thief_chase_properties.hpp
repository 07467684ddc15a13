#pragma once
// The scene references of the thief's car, and its body colour drawn at random when it first runs.
#include "engine/core/component.hpp"
#include "engine/effects/material.hpp"
#include "engine/effects/minimap.hpp"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

class ThiefChaseProperties : public engine::Component {
public:
    std::shared_ptr<engine::Material> targetMaterial; // body material whose colour is drawn; optional
    engine::Ref<engine::MinimapItem> thiefLocation;   // the car's minimap marker
    engine::Ref<engine::GameObject> thiefCamera;      // camera view of the car, on when it is scanned
    std::vector<glm::vec4> colors{
        {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},
        {1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f},
    }; // red, green, blue, yellow, magenta, cyan, white

    // Registers the minimap marker.
    void onEnable() override;
    // Draws the body colour.
    void onStart() override;

    static void describe(engine::ClassBuilder& c);
};
