/*
 * Sets up and takes down what each test runs in. The constructor makes a uniquely named directory
 * and mutes stderr logging, remembering the earlier setting; the destructor restores that setting,
 * gives permissions back and only then deletes the tree. In between, tests query the captured log
 * and the directory's entries for what the store reported or moved aside, and use the byte helpers
 * to spoil files and compare them.
 */
#include "engine/prefs/prefs_fixture.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace engine::prefs::testing {
namespace {

std::filesystem::path makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed for " << pattern;
    }
    return pattern;
}

// Tests take permissions away; give them back so the directory can be removed.
void restoreOwnerPermissions(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The root comes first because a directory its owner cannot read or enter cannot be walked.
    // Inside the loop the same order holds: an entry gets its permissions before `increment`
    // descends into it.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto entry = fs::recursive_directory_iterator(root, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
}

} // namespace

PrefsFixture::PrefsFixture()
    : dataDir_(makeTemporaryDirectory()), stderrWasEnabled_(log::setStderrEnabled(false)) {}

PrefsFixture::~PrefsFixture() {
    log::setStderrEnabled(stderrWasEnabled_);
    restoreOwnerPermissions(dataDir_);
    std::error_code error;
    std::filesystem::remove_all(dataDir_, error);
}

std::vector<log::Line> PrefsFixture::warnings() const {
    std::vector<log::Line> result;
    for (const log::Line& line : log_.lines()) {
        if (line.level == log::Level::Warning) {
            result.push_back(line);
        }
    }
    return result;
}

std::vector<std::filesystem::path> PrefsFixture::damagedCopies() const {
    std::vector<std::filesystem::path> result;
    const std::string prefix = storeFile().filename().string() + ".damaged-";
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
        const std::string name = entry.path().filename().string();
        // SQLite's side files move along under the copy's name and share its prefix, so without
        // this check one damaged store could be counted up to four times.
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with(prefix) && !companion) {
            result.push_back(entry.path());
        }
    }
    return result;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(std::size_t count, unsigned seed) {
    // The generator is seeded only from the argument, so a failing test sees the same bytes on its
    // next run.
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& value : bytes) {
        value = static_cast<char>(byte(generator));
    }
    return bytes;
}

} // namespace engine::prefs::testing
