/*
 * Entries take the form name.callback, so several Recorders given the same Journal show the order
 * of callbacks across objects as one list of strings.
 */
#pragma once
// A component that writes every callback it receives into a shared journal.
#include "engine/core/engine.hpp"

#include <string>
#include <vector>

namespace test {

struct Journal {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
};

class Recorder : public engine::Component {
public:
    // Only the journal's address is kept, so the Journal must outlive the component, its last
    // onDestroy included. Declaring it before the Engine gives that order.
    Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
    void onCreate() override { journal_->add(name_ + ".create"); }
    void onEnable() override { journal_->add(name_ + ".enable"); }
    void onDisable() override { journal_->add(name_ + ".disable"); }
    void onStart() override { journal_->add(name_ + ".start"); }
    void onPhysicsStep() override { journal_->add(name_ + ".physics"); }
    void onFrame() override { journal_->add(name_ + ".frame"); }
    void onAfterFrame() override { journal_->add(name_ + ".after"); }
    void onDestroy() override { journal_->add(name_ + ".destroy"); }

private:
    Journal* journal_;
    std::string name_;
};

} // namespace test
