/*
 * Checks how a damaged store file is set aside: damagedName() picks a free name from the file's
 * name and a UTC time, and moveAside() renames the file with its -wal and -shm companions to it.
 * The time is passed in, so the expected names are exact.
 */
#include "engine/prefs/damaged_file.hpp"
#include "engine/prefs/prefs_fixture.hpp"

namespace engine::prefs {
namespace {

using testing::PrefsFixture;
namespace fs = std::filesystem;

// 2025-01-31 17:45:02 UTC.
const std::chrono::system_clock::time_point fixedTime = std::chrono::system_clock::from_time_t(1738345502);

class PrefsDamagedFile : public PrefsFixture {};

TEST_F(PrefsDamagedFile, NameCarriesTheUtcTime) {
    EXPECT_EQ(damagedName(storeFile(), fixedTime).filename(), "prefs.db.damaged-20250131-174502");
}

TEST_F(PrefsDamagedFile, TakenNamesGetANumber) {
    const fs::path first = damagedName(storeFile(), fixedTime);
    testing::writeBytes(first, "older damage");
    // The first name has no number, so the next one is -2. Once "-2-wal" exists, -2 counts as
    // taken as well and the search goes on to -3.
    EXPECT_EQ(damagedName(storeFile(), fixedTime).filename(), "prefs.db.damaged-20250131-174502-2");

    // A leftover companion alone is enough to take the name: the move would overwrite it.
    testing::writeBytes(first.string() + "-2-wal", "older wal");
    EXPECT_EQ(damagedName(storeFile(), fixedTime).filename(), "prefs.db.damaged-20250131-174502-3");
}

TEST_F(PrefsDamagedFile, MovesTheFileAndItsCompanions) {
    testing::writeBytes(storeFile(), "main");
    testing::writeBytes(storeFile().string() + "-wal", "wal");
    testing::writeBytes(storeFile().string() + "-shm", "shm");

    const MovedAside moved = moveAside(storeFile(), fixedTime);
    ASSERT_TRUE(moved.ok()) << moved.failure;
    // The plain name is occupied by now, so damagedName() would return the -2 form; just its
    // folder is used here.
    EXPECT_EQ(moved.path,
              damagedName(storeFile(), fixedTime).parent_path() / "prefs.db.damaged-20250131-174502");
    EXPECT_EQ(testing::readBytes(moved.path), "main");
    EXPECT_EQ(testing::readBytes(moved.path.string() + "-wal"), "wal");
    EXPECT_EQ(testing::readBytes(moved.path.string() + "-shm"), "shm");
    // The old names must be free, since a stale -wal left behind would sit beside a new store of
    // the same name.
    EXPECT_FALSE(somethingAt(storeFile()));
    EXPECT_FALSE(somethingAt(storeFile().string() + "-wal"));
    EXPECT_FALSE(somethingAt(storeFile().string() + "-shm"));
}

TEST_F(PrefsDamagedFile, ReportsAFileThatCannotBeMoved) {
    const MovedAside moved = moveAside(dataDir() / "missing.db", fixedTime);
    // With no source file the move fails: the path stays empty and the failure text names the
    // intended destination.
    EXPECT_FALSE(moved.ok());
    EXPECT_TRUE(moved.path.empty());
    EXPECT_NE(moved.failure.find("missing.db.damaged-20250131-174502"), std::string::npos);
}

} // namespace
} // namespace engine::prefs
