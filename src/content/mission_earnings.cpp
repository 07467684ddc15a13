#include "content/mission_earnings.hpp"

#include "game/data.hpp"

#include <algorithm>

namespace content {

void MissionEarnings::onStart() {
    startCoins_ = coinBalance();
    line_.clear();
}

void MissionEarnings::onFrame() {
    const int balance = coinBalance();
    // The line is built again only when the balance moves: the panels show it every frame.
    if (line_.empty() || balance != lineBalance_) {
        line_ = lineFor(std::max(0, balance - startCoins_), balance);
        lineBalance_ = balance;
    }
    for (const engine::Ref<engine::Text>& text : lines) {
        if (text && text->text != line_) {
            text->text = line_;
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
