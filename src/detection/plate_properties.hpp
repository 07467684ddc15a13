#pragma once
// A car of the fake-plate mission. When it first runs in that mission it draws a random plate and asks
// the game manager whether it is fake; a fake car with a minimap marker becomes scannable as fakePlate,
// the indicator's target and the game manager's current fake car.
#include "engine/core/component.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/ui/text.hpp"

#include <string>

class PlateProperties : public engine::Component {
public:
    static constexpr int kFakePlateMission = 3;

    bool isFakePlate = false;                           // settled at the first frame in the mission
    engine::Ref<engine::Text> noPlateAlphabetText;      // letter part of the plate; optional
    engine::Ref<engine::Text> noPlateNumberText;        // digit part; optional
    engine::Ref<engine::GameObject> fakePlateIcon;      // marker over a fake car; optional
    engine::Ref<engine::MinimapItem> fakePlateLocation; // the car's minimap marker; optional
    engine::Ref<engine::GameObject> fakePlateCamera;    // camera view of the car, on when it is scanned

    void onStart() override;
    // Draws the plate and settles fake or genuine.
    void StartTheFakeNoPlateWork();
    // `length` random capital letters A..Z.
    std::string GenerateRandomAlphabets(int length);

    static void describe(engine::ClassBuilder& c);

private:
    void registerAsFake();
};
