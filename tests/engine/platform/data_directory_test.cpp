/*
 * Checks which data directory is derived from the environment: an absolute XDG_DATA_HOME is used,
 * and anything else falls back to .local/share under HOME. Environment variables belong to the
 * whole process, so each value is set through a guard object that puts the earlier state back when
 * its scope ends.
 */
#include "engine/platform/data_directory.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the test's length (unset when `value` is nullopt).
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before set() runs, since a later setenv or unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    ~EnvironmentVariable() { set(old_); }

private:
    void set(const std::optional<std::string>& value) {
        // An empty string is set as an empty variable, which differs from an absent one; the
        // "empty" and "unset" cases need both.
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirectory, FollowsTheXdgRule) {
    const struct {
        const char* what;
        std::optional<std::string> xdg;
        std::string expected;
    } cases[] = {
        {"absolute", "/srv/games/data", "/srv/games/data/dronepatrol"},
        {"unset", std::nullopt, "/home/player/.local/share/dronepatrol"},
        {"empty", "", "/home/player/.local/share/dronepatrol"},
        {"relative: invalid, ignored", "data", "/home/player/.local/share/dronepatrol"},
        {"relative with a dot", "./share", "/home/player/.local/share/dronepatrol"},
    };
    const EnvironmentVariable home("HOME", "/home/player");
    for (const auto& c : cases) {
        const EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::platform::defaultDataDirectory().string(), c.expected) << c.what;
    }
}

} // namespace
