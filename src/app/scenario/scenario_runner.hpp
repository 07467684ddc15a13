#pragma once
// Runs a scenario script (docs/scenarios.md) against a running engine, headless, at a fixed frame of
// 1/60 s, and gives the process exit code: kScenarioPassed when every command ran and every expectation
// held, kScenarioFailed at the first command that failed (its line number, text and reason go to the
// error stream), kScenarioMalformed when the script cannot be read or parsed (line number and reason;
// nothing runs then).
//
// The engine must have the game's scenes registered and the preference store installed (the
// application's session does both); the script loads its first scene itself with `scene NAME`.
#include "app/scenario/frame_pacer.hpp"
#include "app/scenario/script.hpp"
#include "engine/core/engine.hpp"

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string_view>

namespace scenario {

inline constexpr int kScenarioPassed = 0;
inline constexpr int kScenarioFailed = 1;
inline constexpr int kScenarioMalformed = 2;

// Real seconds of every frame a script runs.
inline constexpr double kScenarioFrameSeconds = 1.0 / 60.0;

struct ScenarioOptions {
    std::ostream* out = &std::cout;       // `print` lines, the autopilot's scan times and the closing summary
    std::ostream* err = &std::cerr;       // failures and malformed lines
    bool echo = false;                    // each command to `err` as it starts
    const ScriptWindow* window = nullptr; // shows the frames and feeds its events (in the browser)
};

// Reads and runs the script in `file`.
int runScenario(const std::filesystem::path& file, engine::Engine& engine,
                const ScenarioOptions& options = {});
// The same for a script held in memory; `name` stands for the file in messages.
int runScenarioText(std::string_view text, std::string_view name, engine::Engine& engine,
                    const ScenarioOptions& options = {});

} // namespace scenario
