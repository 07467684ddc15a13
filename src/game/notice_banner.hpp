#pragma once
// A notice's banner on screen: shown once with its text, up for a number of seconds of real time (so
// also while paused), then hidden again.
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

#include <string>

class NoticeBanner {
public:
    // Whether it has been shown; it stays so after it hid, since a notice tells once.
    bool shown() const { return shownFor_ >= 0.0f; }
    void show(const engine::Ref<engine::GameObject>& banner, const engine::Ref<engine::Text>& message,
              const std::string& text);
    // Counts `realSeconds` more on screen and hides the banner once it has been up `showSeconds`.
    void advance(float realSeconds, float showSeconds, const engine::Ref<engine::GameObject>& banner);

private:
    float shownFor_ = -1.0f; // seconds the banner has been up; below 0 before it showed
};
