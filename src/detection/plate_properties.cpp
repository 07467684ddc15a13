/*
 * Gives a car its plate at the start of the fake-plate mission and sorts it into fake or genuine.
 * The game manager's answer decides the branch: a fake car shows its icon and, if it has a minimap
 * marker, is registered with the UI, the scanner item and the game manager, while a genuine one
 * has icon and marker switched off.
 */
#include "detection/plate_properties.hpp"

#include "detection/dynamic_ui.hpp"
#include "detection/scannable_item.hpp"
#include "engine/core/engine.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"

void PlateProperties::onStart() {
    if (Data::CurrentLevel() != kFakePlateMission) {
        return;
    }
    StartTheFakeNoPlateWork();
}

void PlateProperties::StartTheFakeNoPlateWork() {
    if (GameManager* manager = GameManager::instance.get()) {
        // Without a game manager the authored value stands.
        isFakePlate = manager->IsFakePlate();
    }
    const std::string letters = GenerateRandomAlphabets(3);
    // The upper bound is exclusive: 100 to 999, so the number has three digits.
    const std::string number = std::to_string(engine().random().range(100, 1000));
    if (noPlateAlphabetText) {
        noPlateAlphabetText->text = letters;
    }
    if (noPlateNumberText) {
        noPlateNumberText->text = number;
    }
    if (isFakePlate) {
        if (fakePlateIcon) {
            fakePlateIcon->setActive(true);
        }
        // A fake car without a minimap marker shows its icon but is not registered as the
        // mission's target.
        if (fakePlateLocation) {
            registerAsFake();
        }
        return;
    }
    if (fakePlateIcon) {
        fakePlateIcon->setActive(false);
    }
    if (fakePlateLocation) {
        fakePlateLocation->gameObject().setActive(false);
    }
}

// Needs `fakePlateLocation` to be set; the caller checks it.
void PlateProperties::registerAsFake() {
    fakePlateLocation->gameObject().setActive(true);
    UIManager* ui = UIManager::instance.get();
    if (ui && ui->minimapRendererScript) {
        ui->minimapRendererScript->addHighlightedItem(fakePlateLocation);
    }
    if (ui && ui->onScreenIndicator) {
        ui->onScreenIndicator->targetTransform = gameObject();
    }
    if (auto* item = getComponent<ScannableItem>()) {
        item->scannableItemType = ScannableItemType::fakePlate;
    }
    if (GameManager* manager = GameManager::instance.get()) {
        // One slot is shared by all cars, so the last fake car to register holds it.
        manager->currentFakePlateCar = this;
    }
    gameObject().setTag("Untagged");
    gameObject().setLayer(0);
}

std::string PlateProperties::GenerateRandomAlphabets(int length) {
    std::string letters;
    // A length of zero or less gives an empty string.
    for (int i = 0; i < length; ++i) {
        letters += static_cast<char>(engine().random().range('A', 'Z' + 1));
    }
    return letters;
}

void PlateProperties::describe(engine::ClassBuilder& c) {
    c.field("isFakePlate", &PlateProperties::isFakePlate);
    c.field("noPlateAlphabetText", &PlateProperties::noPlateAlphabetText);
    c.field("noPlateNumberText", &PlateProperties::noPlateNumberText);
    c.field("fakePlateIcon", &PlateProperties::fakePlateIcon);
    c.field("fakePlateLocation", &PlateProperties::fakePlateLocation);
    c.field("fakePlateCamera", &PlateProperties::fakePlateCamera);
}
