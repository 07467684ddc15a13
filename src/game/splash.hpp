#pragma once
// Opens the application: shows the splash scene for 2 seconds of game time, then the main menu.
#include "engine/core/component.hpp"

class Splash : public engine::Component {
public:
    void onStart() override;
    void LoadTheMainMenu();

    static void describe(engine::ClassBuilder& c);
};
