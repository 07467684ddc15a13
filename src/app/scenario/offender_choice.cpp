/*
 * Starts the current mission with a chosen offender. The mission kind picks the route: three kinds
 * steer the random draw behind the take-action button, the fake-plate kind prepares the chosen car
 * before pressing its button, and the thief chase just presses. Reasons for failure travel back as
 * strings, an empty one meaning success, so each step runs only when the one before it returned
 * nothing. Steering relies on the button's draw being the next use of the engine's random source.
 */
#include "app/scenario/offender_choice.hpp"

#include "detection/plate_properties.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/scene_lists.hpp"
#include "game/ui_manager.hpp"

#include <cstdint>
#include <vector>

namespace scenario {
namespace {

// Bounds the seed search, so an index that no tried seed produces ends in an error message instead
// of an endless loop.
constexpr std::uint32_t kSeedsToTry = 100000;

struct Candidates {
    const char* what;
    int count;
    int previous; // the stored last choice, which the draw avoids
    const char* takeAction;
    int (*stored)(); // the key the draw writes its choice to
};

std::string pressTakeAction(UIManager& ui, const char* operation) {
    if (!ui.callOperation(operation)) {
        return std::string("UIManager has no operation \"") + operation + "\"";
    }
    return {};
}

// Reseeds the random source so that the next draw of an index other than `previous` gives `index`.
std::string steerTheDraw(engine::Engine& engine, const Candidates& list, int index) {
    // With 5 candidates and a stored choice of 2, index 5 is refused here and 2 just below,
    // leaving 0, 1, 3 and 4 to search for.
    if (index < 0 || index >= list.count) {
        return "no " + std::string(list.what) + " " + std::to_string(index) + " (" +
               std::to_string(list.count) + " in the city)";
    }
    if (index == list.previous) {
        return std::string(list.what) + " " + std::to_string(index) +
               " is the stored last choice, which the draw never takes";
    }
    for (std::uint32_t seed = 1; seed <= kSeedsToTry; ++seed) {
        engine::Random trial(seed);
        // Each trial runs drawIndexOtherThan on a fresh generator, so the engine's own source
        // stays untouched until a seed matches. Reseeding with that seed puts the engine at the
        // start of the same sequence, and its next draw with the same count and previous choice
        // repeats the trial. Any other draw in between would shift the result.
        if (drawIndexOtherThan(trial, list.count, list.previous, list.what) == index) {
            engine.random().reseed(seed);
            return {};
        }
    }
    return "no seed draws " + std::string(list.what) + " " + std::to_string(index);
}

std::string chooseSite(engine::Engine& engine, UIManager& ui, const Candidates& list, int index) {
    std::string reason = steerTheDraw(engine, list, index);
    if (reason.empty()) {
        reason = pressTakeAction(ui, list.takeAction);
    }
    // Reads the stored choice again after the press, since `list.previous` was copied before it.
    // This catches a button that ran but settled on another index.
    if (reason.empty() && list.stored() != index) {
        reason = "the mission chose " + std::string(list.what) + " " + std::to_string(list.stored());
    }
    return reason;
}

// No draw is steered here: `index` is a position in the engine's list of plate components, and
// that car is changed directly before the button is pressed.
std::string chooseFakePlateCar(engine::Engine& engine, GameManager& game, UIManager& ui, int index) {
    const std::vector<PlateProperties*> cars = engine.findComponents<PlateProperties>(true);
    if (index < 0 || static_cast<std::size_t>(index) >= cars.size()) {
        return "no number-plate car " + std::to_string(index) + " (" + std::to_string(cars.size()) +
               " in the city)";
    }
    PlateProperties& car = *cars[static_cast<std::size_t>(index)];
    // The next car to ask is given a fake plate, as the first one was.
    game.guaranteedFakeAssigned = false;
    car.StartTheFakeNoPlateWork();
    // Confirms that the game now points at this very car; otherwise the button is not pressed and
    // the mission is not started.
    if (game.currentFakePlateCar.get() != &car) {
        return "number-plate car " + std::to_string(index) + " did not take the fake plate";
    }
    return pressTakeAction(ui, "FakePlateTakeActionButton");
}

} // namespace

std::string takeActionOnOffender(engine::Engine& engine, int index) {
    GameManager* game = GameManager::instance.get();
    UIManager* ui = UIManager::instance.get();
    if (!game || !ui) {
        return "no city: load the scene \"Gameplay\" first";
    }
    switch (Data::CurrentLevel()) {
    case 0:
        // Count and stored choice are read now, before the draw, while the getter is passed as a
        // function so that chooseSite can call it again afterwards.
        return chooseSite(engine, *ui,
                          {"wrongly parked car", static_cast<int>(game->wrongParkedVehicle.size()),
                           Data::LastGeneratedWrongCarNo(), "WrongParkingTakeActionButton",
                           &Data::LastGeneratedWrongCarNo},
                          index);
    case 1:
        return chooseSite(engine, *ui,
                          {"school crossing", static_cast<int>(game->trafficSignals.size()),
                           Data::LastGeneratedTrafficSignalNo(), "TrafficSignalTakeActionButton",
                           &Data::LastGeneratedTrafficSignalNo},
                          index);
    case 2:
        return chooseSite(engine, *ui,
                          {"litter site", static_cast<int>(game->garbages.size()),
                           Data::LastGeneratedGarbagelNo(), "GarbageTakeActionButton",
                           &Data::LastGeneratedGarbagelNo},
                          index);
    case 3:
        return chooseFakePlateCar(engine, *game, *ui, index);
    case 4:
        return index == 0 ? pressTakeAction(*ui, "ThiefChaseTakeActionButton")
                          : "the thief chase has one offender, 0";
    default:
        return "no mission kind " + std::to_string(Data::CurrentLevel());
    }
}

} // namespace scenario
