// The input feed: every kind of event reaches its service, the listener sees each one in order and the
// end of every frame, and a call finds its component by its place in the scene.
#include "engine/core/object_address.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/ui/screen.hpp"
#include "input_fixture.hpp"

namespace test {
namespace {

// Shows what reached a component: `Add` arrives by its described name, the pause flag by the
// engine's callback. `describe` is what makes "Add" callable through the feed.
class Counter : public engine::Component {
public:
    int count = 0;
    bool paused = false;
    void Add(int by) { count += by; }
    void onApplicationPause(bool pause) override { paused = pause; }
    static void describe(engine::ClassBuilder& c) { c.operation("Add", &Counter::Add); }
};

// Fills component index 0 beside the Counter, so that the Counter's index is 1 and a wrong index
// lands on a different class.
class Other : public engine::Component {
public:
    static void describe(engine::ClassBuilder&) {}
};

// Keeps copies of the events in arrival order, so a test can compare the whole sequence
// afterwards.
class Log final : public engine::InputListener {
public:
    void eventTaken(const engine::InputEvent& event) override { events.push_back(event); }
    void frameEnded(double realSeconds) override { frames.push_back(realSeconds); }
    std::vector<engine::InputEvent> events;
    std::vector<double> frames;
};

class InputFeedTest : public InputFixture {
protected:
    engine::InputFeed& feed() { return engine.system<engine::InputFeed>(); }
    // Builds Root with the children First and Second, and puts the Counter after Other on Second.
    // Its address is therefore path {0, 1}, component index 1; adding objects or components ahead
    // of it changes the expected address.
    Counter& addCounter() {
        engine::GameObject& root = engine.createObject("Root");
        engine.createObject("First", &root);
        engine::GameObject& second = engine.createObject("Second", &root);
        second.addComponent<Other>();
        return second.addComponent<Counter>();
    }
    // An in-memory store keeps the preference write away from real preferences. It is declared
    // before the scope that refers to it, so it is destroyed after that scope.
    engine::prefs::Store store_ = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope_{store_};
};

TEST_F(InputFeedTest, EveryEventReachesItsServiceAndTheListenerSeesItFirst) {
    Counter& counter = addCounter();
    Log log;
    feed().setListener(&log);
    const std::vector<engine::InputEvent> events = {
        engine::KeyChange{engine::Key::W, true},
        engine::ControllerAxisChange{engine::ControllerAxis::LeftStickX, 0.5f},
        engine::ControllerButtonChange{engine::ControllerButton::Start, true},
        engine::ScreenResize{800, 600},
        engine::FocusChange{false},
        engine::PreferenceWrite{"Coins", 5},
        engine::QuitRequest{},
    };
    for (const engine::InputEvent& event : events) {
        // `take` answers whether the event could be applied; the second test covers the refusals.
        EXPECT_TRUE(feed().take(event));
    }
    engine.runFrame(1.0); // the listener gets the length asked for, before the cap
    EXPECT_EQ(log.events, events);
    EXPECT_EQ(log.frames, std::vector<double>{1.0});
    EXPECT_TRUE(input().key(engine::Key::W));
    EXPECT_EQ(input().controllerAxis(engine::ControllerAxis::LeftStickX), 0.5f);
    EXPECT_TRUE(input().controllerButton(engine::ControllerButton::Start));
    EXPECT_EQ(engine.system<engine::Screen>().width(), 800);
    // The lost focus reaches components as onApplicationPause(true).
    EXPECT_TRUE(counter.paused);
    EXPECT_EQ(store_.getInt("Coins", 0), 5);
    EXPECT_TRUE(engine.quitRequested());
    feed().setListener(nullptr);
    feed().take(engine::KeyChange{engine::Key::W, false});
    EXPECT_EQ(log.events.size(), events.size()) << "no listener, nothing seen";
}

TEST_F(InputFeedTest, ACallNamesItsComponentByItsPlaceInTheScene) {
    Counter& counter = addCounter();
    Log log;
    feed().setListener(&log);
    // Given a live component, `call` works out its address, and the listener receives an
    // OperationCall that can be resolved again later.
    ASSERT_TRUE(feed().call(counter, "Add", 2));
    EXPECT_EQ(counter.count, 2);
    const engine::OperationCall call = std::get<engine::OperationCall>(log.events.at(0));
    // Root is root object 0, Second is its child 1, and the Counter follows Other at index 1.
    EXPECT_EQ(call.target, (engine::ComponentAddress{{0, 1}, 1, "Counter"}));
    EXPECT_EQ(engine::componentAt(engine, call.target), &counter);

    engine::ComponentAddress wrongClass = call.target;
    wrongClass.componentIndex = 0; // the Other beside it
    // The class in the address must match the component found at that index; a mismatch is refused
    // and not redirected to the Counter next to it.
    EXPECT_FALSE(feed().take(engine::OperationCall{wrongClass, "Add", 1}));
    EXPECT_FALSE(feed().take(engine::OperationCall{{{0, 7}, 0, "Counter"}, "Add", 1})) << "no such child";
    EXPECT_FALSE(feed().take(engine::OperationCall{call.target, "Missing", {}}));
    EXPECT_FALSE(feed().take(engine::SceneLoad{"NoSuchScene"}));
    // Still the 2 from the one valid call: a refused call leaves no partial effect.
    EXPECT_EQ(counter.count, 2);
}

} // namespace
} // namespace test
