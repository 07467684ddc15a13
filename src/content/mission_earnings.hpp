#pragma once
// The coin lines of the win and fail panels: the coins this mission earned (the balance now less the
// balance when the city started) and the balance, e.g. "+50 coins this mission  ·  Balance 1250".
// Sits on an object that is active from the city's start, so it notes the starting balance then.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

#include <string>
#include <vector>

namespace content {

class MissionEarnings : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> lines; // every text that shows the line

    void onStart() override;
    void onFrame() override;

    // The line for `earned` coins with `balance` left.
    static std::string lineFor(int earned, int balance);

    static void describe(engine::ClassBuilder& c);

private:
    int startCoins_ = 0;
    std::string line_; // lineFor the balance lineBalance_
    int lineBalance_ = 0;
};

} // namespace content
