#pragma once
// A temporary data directory and a capture of the log for each test; stderr stays quiet.
#include "engine/log/log.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::prefs::testing {

class PrefsFixture : public ::testing::Test {
protected:
    PrefsFixture();
    ~PrefsFixture() override;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path storeFile() const { return dataDir_ / "prefs.db"; }
    std::vector<log::Line> warnings() const;
    // Entries of the data directory named like a moved-aside copy of storeFile(), companions excluded.
    std::vector<std::filesystem::path> damagedCopies() const;

    log::CaptureSink log_;

private:
    std::filesystem::path dataDir_;
    bool stderrWasEnabled_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Bytes from a fixed-seed generator.
std::string randomBytes(std::size_t count, unsigned seed);
// Runs `body` where file permissions bind: directly for an ordinary user; for root in a child process
// that gives `dataDir` (and what is in it) to the user nobody and becomes nobody first. The body's test
// failures, printed by the child, fail the calling test.
void runAsOrdinaryUser(const std::filesystem::path& dataDir, const std::function<void()>& body);

} // namespace engine::prefs::testing
