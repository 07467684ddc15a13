#include "content/mission_earnings.hpp"

#include "game/data.hpp"

#include <algorithm>

namespace content {

void MissionEarnings::onStart() {
    startCoins_ = Data::Coins();
}

void MissionEarnings::onFrame() {
    const int balance = Data::Coins();
    const std::string line = lineFor(std::max(0, balance - startCoins_), balance);
    for (const engine::Ref<engine::Text>& text : lines) {
        if (text && text->text != line) {
            text->text = line;
        }
    }
}

std::string MissionEarnings::lineFor(int earned, int balance) {
    return "+" + std::to_string(earned) + " coins this mission  ·  Balance " + std::to_string(balance);
}

void MissionEarnings::describe(engine::ClassBuilder& c) {
    c.field("lines", &MissionEarnings::lines);
}

} // namespace content
