/*
 * Carries one scan from trigger entry to mission report. An accepted entry starts the tween that
 * fills the HUD's scan bar, tells the game manager, switches the HUD and the target's camera, and
 * sets IsViolationDetected, which turns later entries away. When the tween completes, its callback
 * starts ScanningCompletedMainWork, which calls the UIManager method for the item's kind if that
 * kind equals Data::CurrentLevel(). The manager singletons are tested for null at each use, so a
 * scene without one skips that part.
 */
#include "detection/scanner.hpp"

#include "detection/dynamic_ui.hpp"
#include "detection/garbage_properties.hpp"
#include "detection/matrix_effect.hpp"
#include "detection/plate_properties.hpp"
#include "detection/scannable_item.hpp"
#include "detection/thief_chase_properties.hpp"
#include "detection/wrong_parking_properties.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/scene_lists.hpp"
#include "game/ui_manager.hpp"

#include <iterator>

namespace {

// Tweens the scan bar's fill amount to `end`; an inactive tween when the HUD has no bar.
engine::Tween tweenBar(engine::Engine& engine, float end, float seconds) {
    UIManager* ui = UIManager::instance.get();
    engine::Image* bar = ui ? ui->wrongParkingScanningBar.get() : nullptr;
    if (!bar) {
        return {};
    }
    // The two lambdas run after this function has returned, when the bar may be gone, so they hold
    // a Ref and test it on each call instead of keeping the raw pointer.
    const engine::Ref<engine::Image> target(bar);
    return engine.system<engine::TweenSystem>().tweenFillAmount(
        *bar, [target] { return target ? target->fillAmount : 0.0f; },
        [target](float value) {
            if (target) {
                target->fillAmount = value;
            }
        },
        end, seconds);
}

// What a report of each kind calls and logs, by mission index.
struct Report {
    // A pointer to member: the UIManager instance is supplied at the call, so the table can be
    // constexpr.
    void (UIManager::*found)();
    const char* line;
};
// Row order must follow missionIndexOf: garbage has the enum value 3, index 2, and therefore the
// third row. A new kind needs its row at the matching place.
constexpr Report kReports[] = {
    {&UIManager::WrongParkingCarFounded, "Wrong Parking Car Detected!"},
    {&UIManager::TrafficSignalFounded, "Traffic Signal Detected!"},
    {&UIManager::GarbageFounded, "Garbage Detected!"},
    {&UIManager::FakePlateCarFounded, "FakePlateCar Detected!"},
    {&UIManager::ThiefChaseCarFounded, "Thief Detected!"},
};

} // namespace

void Scanner::onTriggerEnter(engine::Collider& other) {
    const ScannableItem* item = other.gameObject().getComponent<ScannableItem>();
    // An object without the marker returns before the flag is set, so scenery passing through does
    // not use up the one scan.
    if (!item || IsViolationDetected) {
        return;
    }
    // The callback runs about scannerFillSpeed seconds later, when scanner or item may no longer
    // exist, hence Refs and not pointers. A lost scanner ends the work in the callback; a lost
    // item is left to the routine, which gives it kind -1.
    const engine::Ref<Scanner> self(this);
    const engine::Ref<engine::GameObject> scanned(other.gameObject());
    tweenBar(engine(), kScanCompleteFill, scannerFillSpeed).setLink(*this).onComplete([self, scanned] {
        if (self) {
            self->startRoutine(self->ScanningCompletedMainWork(scanned));
        }
    });
    engine::log::info("In if");
    if (GameManager* manager = GameManager::instance.get()) {
        manager->StartScannerButtonUp();
    }
    if (UIManager* ui = UIManager::instance.get()) {
        setPanelActive(ui->wrongParkingScanningText, true);
        if (ui->onScreenIndicator) {
            ui->onScreenIndicator->gameObject().setActive(false);
        }
    }
    showTargetScanView(missionIndexOf(item->scannableItemType));
    IsViolationDetected = true;
}

// Takes the target from the game manager, by the index held in Data or by its single reference,
// and not from the collider that entered.
void Scanner::showTargetScanView(int kind) {
    GameManager* manager = GameManager::instance.get();
    if (!manager) {
        return;
    }
    switch (kind) {
    // missionIndexOf is constexpr, so it can form case labels that stay tied to the enum's values.
    case missionIndexOf(ScannableItemType::wrongParked):
        if (WrongParkingProperties* car =
                entryAt(manager->wrongParkedVehicleProperties, Data::randomlySelectWrongCar)) {
            setPanelActive(car->scanningCamera, true);
            if (car->highlightEffectScript) {
                car->highlightEffectScript->setEnabled(true);
            }
            if (car->matrixEffectScript) {
                car->matrixEffectScript->setEnabled(true);
            }
        }
        break;
    case missionIndexOf(ScannableItemType::garbage):
        if (GarbageProperties* garbage = entryAt(manager->garbages, Data::randomlySelectGarbage)) {
            setPanelActive(garbage->crossingCamera, true);
        }
        break;
    case missionIndexOf(ScannableItemType::fakePlate):
        if (PlateProperties* car = manager->currentFakePlateCar.get()) {
            setPanelActive(car->fakePlateCamera, true);
            setPanelActive(car->fakePlateIcon, false);
        }
        break;
    case missionIndexOf(ScannableItemType::thiefCar):
        if (manager->thiefChasePropertiesScript) {
            setPanelActive(manager->thiefChasePropertiesScript->thiefCamera, true);
        }
        break;
    // Traffic signals (index 1) and unmarked kinds (-1) end here, with no view switched on.
    default:
        break;
    }
}

// The Ref is taken by value because a coroutine keeps its own copy of such a parameter, while a
// reference could outlast the callback's capture.
engine::Routine Scanner::ScanningCompletedMainWork(engine::Ref<engine::GameObject> scannedObject) {
    engine::log::info("In work");
    UIManager* ui = UIManager::instance.get();
    if (ui) {
        setPanelActive(ui->wrongParkingScanningText, false);
        setPanelActive(ui->wrongParkingScanningCompleteText, true);
    }
    // The kind is read when the scan ends, not when it began, so a kind rewritten in between is
    // the one that counts.
    const ScannableItem* item = scannedObject ? scannedObject->getComponent<ScannableItem>() : nullptr;
    const int kind = item ? missionIndexOf(item->scannableItemType) : -1;
    // All tests must pass before kReports is indexed and ui is used. Garbage, for example, gives
    // 2, which lies within the five rows, and is reported only while CurrentLevel() is 2.
    if (kind < 0 || static_cast<std::size_t>(kind) >= std::size(kReports) || kind != Data::CurrentLevel() ||
        !ui) {
        // The only coroutine keyword in the body; it is what makes this function a coroutine that
        // yields a Routine.
        co_return;
    }
    const Report& report = kReports[kind];
    engine::log::info(report.line);
    (ui->*report.found)();
    playSound(&AudioManager::detectedSound);
}

void Scanner::onTriggerExit(engine::Collider& other) {
    // Leaving starts to empty the bar but does not clear IsViolationDetected, so coming back
    // starts no second scan.
    if (other.gameObject().getComponent<ScannableItem>()) {
        tweenBar(engine(), 0.0f, kEmptySeconds);
    }
}

void Scanner::describe(engine::ClassBuilder& c) {
    c.field("scannerFillSpeed", &Scanner::scannerFillSpeed);
    c.field("IsViolationDetected", &Scanner::IsViolationDetected);
}
