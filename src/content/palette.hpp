#pragma once
// The shared colours of the authored scenes. One palette per scene build: every renderer of a kind
// (all asphalt, all school walls) holds the same material, so a colour changed once changes everywhere.
#include "engine/effects/material.hpp"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace content {

using MaterialPtr = std::shared_ptr<engine::Material>;

MaterialPtr makeMaterial(std::string name, glm::vec4 colour);
// A building's walls: the renderer adds rows of windows and a darker base to the colour.
MaterialPtr makeFacade(std::string name, glm::vec4 colour);

// The thief's car draws one of these: sports-car paints, brighter than any ordinary car's body, so that it
// stands out in traffic without looking like a missing material.
inline constexpr std::array<glm::vec4, 5> kThiefPaints{{
    {0.96f, 0.45f, 0.04f, 1.0f}, // orange
    {0.98f, 0.78f, 0.06f, 1.0f}, // racing yellow
    {0.50f, 0.80f, 0.10f, 1.0f}, // lime
    {0.00f, 0.62f, 0.66f, 1.0f}, // teal
    {0.52f, 0.18f, 0.74f, 1.0f}, // violet
}};

struct Palette {
    MaterialPtr pavement = makeMaterial("Pavement", {0.62f, 0.62f, 0.60f, 1.0f});
    MaterialPtr lawn = makeMaterial("Lawn", {0.46f, 0.60f, 0.37f, 1.0f});
    MaterialPtr park = makeMaterial("Park", {0.36f, 0.55f, 0.31f, 1.0f});
    MaterialPtr asphalt = makeMaterial("Asphalt", {0.22f, 0.22f, 0.24f, 1.0f});
    MaterialPtr laneMarking = makeMaterial("LaneMarking", {0.95f, 0.95f, 0.90f, 1.0f});
    MaterialPtr parkingBay = makeMaterial("ParkingBay", {0.32f, 0.32f, 0.35f, 1.0f});
    MaterialPtr trunk = makeMaterial("Trunk", {0.42f, 0.28f, 0.16f, 1.0f});
    MaterialPtr leaves = makeMaterial("Leaves", {0.18f, 0.45f, 0.18f, 1.0f});
    MaterialPtr kerb = makeMaterial("Kerb", {0.74f, 0.73f, 0.70f, 1.0f});
    MaterialPtr lampPost = makeMaterial("LampPost", {0.30f, 0.32f, 0.34f, 1.0f});
    MaterialPtr lampGlass = makeMaterial("LampGlass", {0.98f, 0.94f, 0.80f, 1.0f});
    MaterialPtr school = makeFacade("School", {0.90f, 0.62f, 0.30f, 1.0f});
    MaterialPtr police = makeFacade("PoliceStation", {0.24f, 0.34f, 0.62f, 1.0f});
    MaterialPtr dronePad = makeMaterial("DronePad", {0.95f, 0.80f, 0.10f, 1.0f});
    MaterialPtr litter = makeMaterial("Litter", {0.70f, 0.60f, 0.45f, 1.0f});
    MaterialPtr litterBag = makeMaterial("LitterBag", {0.10f, 0.10f, 0.12f, 1.0f});
    MaterialPtr signalPole = makeMaterial("SignalPole", {0.25f, 0.25f, 0.28f, 1.0f});
    MaterialPtr lampRed = makeMaterial("LampRed", {1.00f, 0.10f, 0.10f, 1.0f});
    MaterialPtr lampYellow = makeMaterial("LampYellow", {1.00f, 0.85f, 0.10f, 1.0f});
    MaterialPtr lampGreen = makeMaterial("LampGreen", {0.10f, 0.95f, 0.30f, 1.0f});
    MaterialPtr pedestrianShirt = makeMaterial("PedestrianShirt", {0.20f, 0.50f, 0.85f, 1.0f});
    MaterialPtr schoolUniform = makeMaterial("SchoolUniform", {0.85f, 0.20f, 0.25f, 1.0f});
    MaterialPtr skin = makeMaterial("Skin", {0.92f, 0.76f, 0.62f, 1.0f});
    MaterialPtr tyre = makeMaterial("Tyre", {0.08f, 0.08f, 0.08f, 1.0f});
    MaterialPtr glass = makeMaterial("Glass", {0.55f, 0.75f, 0.90f, 1.0f});
    MaterialPtr plate = makeMaterial("Plate", {0.98f, 0.98f, 0.95f, 1.0f});
    MaterialPtr fakePlateIcon = makeMaterial("FakePlateIcon", {1.00f, 0.20f, 0.10f, 1.0f});
    MaterialPtr scannerBeam = makeMaterial("ScannerBeam", {0.20f, 1.00f, 0.40f, 0.45f});
    MaterialPtr spark = makeMaterial("Spark", {1.00f, 0.75f, 0.20f, 1.0f});
    MaterialPtr propeller = makeMaterial("Propeller", {0.15f, 0.15f, 0.15f, 1.0f});
    // Building walls by height: low houses warm, towers cool, all muted so the offender stands out.
    std::array<MaterialPtr, 9> buildings{
        makeFacade("Building1", {0.86f, 0.78f, 0.66f, 1.0f}),
        makeFacade("Building2", {0.82f, 0.72f, 0.62f, 1.0f}),
        makeFacade("Building3", {0.78f, 0.74f, 0.68f, 1.0f}),
        makeFacade("Building4", {0.74f, 0.72f, 0.69f, 1.0f}),
        makeFacade("Building5", {0.68f, 0.69f, 0.71f, 1.0f}),
        makeFacade("Building6", {0.64f, 0.67f, 0.72f, 1.0f}),
        makeFacade("Building7", {0.60f, 0.64f, 0.70f, 1.0f}),
        makeFacade("Building8", {0.56f, 0.61f, 0.69f, 1.0f}),
        makeFacade("Building9", {0.52f, 0.58f, 0.67f, 1.0f}),
    };
    // Bodies of the ordinary cars, parked and driving.
    std::array<MaterialPtr, 6> carBodies{
        makeMaterial("CarSilver", {0.75f, 0.76f, 0.78f, 1.0f}),
        makeMaterial("CarBlue", {0.20f, 0.35f, 0.70f, 1.0f}),
        makeMaterial("CarRed", {0.75f, 0.15f, 0.15f, 1.0f}),
        makeMaterial("CarWhite", {0.92f, 0.92f, 0.92f, 1.0f}),
        makeMaterial("CarBlack", {0.12f, 0.12f, 0.14f, 1.0f}),
        makeMaterial("CarGreen", {0.20f, 0.50f, 0.30f, 1.0f}),
    };
};

} // namespace content
