#pragma once
// A temporary data directory and a capture of the log for each test; stderr stays quiet.
#include "engine/log/log.hpp"
#include "support/ordinary_user.hpp"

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
using test::runAsOrdinaryUser;

} // namespace engine::prefs::testing
