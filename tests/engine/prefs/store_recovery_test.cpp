// Files that cannot be used as a store, and writes that fail.
#include "engine/prefs/faulty_disk.hpp"
#include "engine/prefs/prefs_fixture.hpp"
#include "engine/prefs/sqlite_handles.hpp"
#include "engine/prefs/store.hpp"

#include <functional>
#include <ostream>
#include <string>

namespace engine::prefs {
namespace {

using testing::PrefsFixture;
namespace fs = std::filesystem;

// The first helper is public because the damage functions further down are not members and call it
// through a reference to the test.
class PrefsStoreRecovery : public PrefsFixture {
public:
    // A real store with enough keys to span several pages, checkpointed into the file.
    void makeValidStore(int keys) const {
        Store store = Store::openFile(storeFile());
        for (int i = 0; i < keys; ++i) {
            store.setString("key" + std::to_string(i),
                            "a value long enough to fill pages " + std::to_string(i));
        }
        store.setInt("Coins", 150);
        // Puts the pages into the main file, so that tests which cut or overwrite that file hit
        // real content and not a copy that the WAL would replace.
        store.checkpoint();
    }

protected:
    void expectSingleWarningNaming(const std::vector<std::string>& parts) const {
        const std::vector<log::Line> lines = warnings();
        // On a wrong count this returns from the helper before `lines[0]` is touched; the calling
        // test goes on.
        ASSERT_EQ(lines.size(), 1u);
        for (const std::string& part : parts) {
            EXPECT_NE(lines[0].text.find(part), std::string::npos)
                << "'" << part << "' not in: " << lines[0].text;
        }
    }

    // A store that saves nothing still works for the rest of the run and says why it saves nothing.
    static void expectKeepsWritesInMemory(Store& store, const std::string& problem) {
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.saveProblem(), problem);
        // Adds to what the store shows instead of setting a fixed number, so callers can tell what
        // the write was laid over: 0 becomes 50 with nothing stored, 175 becomes 225 over stored
        // progress.
        store.setInt("Coins", store.getInt("Coins", 0) + 50);
        store.setString("note", "this run");
        EXPECT_EQ(store.getString("note", ""), "this run");
    }
};

// One way to spoil the store's file. `damage` gets the test, for its makeValidStore(), and the
// path to spoil.
struct DamagedCase {
    const char* name;
    std::function<void(const PrefsStoreRecovery&, const fs::path&)> damage;
    const char* reason; // part of the explanation that the warning must carry
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// messages instead of the struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsStoreDamagedFile : public PrefsStoreRecovery, public ::testing::WithParamInterface<DamagedCase> {};

// Content of a file, or of every file inside a directory, to compare before and after the move.
std::string snapshot(const fs::path& path) {
    // A directory can stand where the file belongs. Entry names go into the result along with the
    // bytes, so a renamed file counts as a change too.
    if (!fs::is_directory(path)) {
        return testing::readBytes(path);
    }
    std::string all;
    for (const auto& entry : fs::directory_iterator(path)) {
        all += entry.path().filename().string() + ":" + testing::readBytes(entry.path()) + ";";
    }
    return all;
}

fs::path walOf(const fs::path& file) {
    return file.string() + "-wal";
}

TEST_P(PrefsStoreDamagedFile, IsMovedAsideUntouchedAndReplacedByAFreshStore) {
    const DamagedCase& c = GetParam();
    c.damage(*this, storeFile());
    const std::string before = snapshot(storeFile());
    // A missing WAL reads as an empty string, so the comparison after the move accepts both a
    // missing and an empty WAL for cases that had none.
    const std::string walBefore = testing::readBytes(walOf(storeFile()));
    // Drops whatever the preparation logged, since exactly one warning from the open is expected
    // below.
    log_.clear();

    {
        Store store = Store::openFile(storeFile());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.file(), storeFile());
        // Several cases start from a valid store with 150 coins; the replacement must not carry
        // any of them over.
        EXPECT_FALSE(store.hasKey("Coins"));
        store.setInt("Coins", 50);
    }

    const std::vector<fs::path> copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(snapshot(copies[0]) == before) << "the moved file changed";
    // A WAL that was there moves as it was; reading a file that asks for WAL may leave an empty one.
    EXPECT_TRUE(testing::readBytes(walOf(copies[0])) == walBefore) << "the moved WAL changed";
    // The quotes matter: the copy's path begins with the store's own path, so without the closing
    // quote a warning that named only the copy would match both.
    expectSingleWarningNaming(
        {"\"" + storeFile().string() + "\"", "\"" + copies[0].string() + "\"", c.reason});

    const Store reopened = Store::openFile(storeFile());
    EXPECT_EQ(reopened.getInt("Coins", 0), 50);
    // Still the one warning from the first open: the replacement has to be accepted as a valid
    // store.
    EXPECT_EQ(warnings().size(), 1u);
}

// Each case prepares the file in its own way and names a piece of text that the warning must
// contain. The seeds are fixed, so a case spoils the file the same way on each run.
const DamagedCase damagedCases[] = {
    {"RandomBytes",
     [](const PrefsStoreRecovery&, const fs::path& file) {
         testing::writeBytes(file, testing::randomBytes(8192, 42));
     },
     "file is not a database"},
    {"RandomBytesWithAStaleWal",
     [](const PrefsStoreRecovery&, const fs::path& file) {
         testing::writeBytes(file, testing::randomBytes(8192, 42));
         // The WAL is noise as well. It has to travel with the damaged file, not stay behind for
         // the fresh store to find.
         testing::writeBytes(walOf(file), testing::randomBytes(5000, 3));
     },
     "file is not a database"},
    {"EmptyFileWithAWal",
     [](const PrefsStoreRecovery&, const fs::path& file) {
         testing::writeBytes(file, "");
         testing::writeBytes(walOf(file), testing::randomBytes(5000, 3));
     },
     "empty"},
    {"Truncated",
     [](const PrefsStoreRecovery& test, const fs::path& file) {
         test.makeValidStore(300);
         // The header still records the full number of pages, half of which are now gone.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     "malformed"},
    {"CutInsideTheHeaderPage",
     [](const PrefsStoreRecovery& test, const fs::path& file) {
         test.makeValidStore(300);
         // The first 100 bytes of an SQLite file are its header, so the file still identifies
         // itself as a database, but the rest of its first page is missing. The reason is
         // therefore not the one that random bytes give.
         fs::resize_file(file, 100);
     },
     "malformed"},
    {"OverwrittenPage",
     [](const PrefsStoreRecovery& test, const fs::path& file) {
         test.makeValidStore(300);
         std::string bytes = testing::readBytes(file);
         const std::string noise = testing::randomBytes(2048, 7);
         // The noise covers bytes 9216 to 11263, all within the third 4096-byte page. The file's
         // length, its header and the first two pages stay as they were, so the damage does not
         // show at the start of the file.
         bytes.replace(2 * 4096 + 1024, noise.size(), noise);
         testing::writeBytes(file, bytes);
     },
     ""},
    {"DirectoryInTheWay",
     [](const PrefsStoreRecovery&, const fs::path& file) {
         fs::create_directory(file);
         // A file inside lets the snapshot show that the directory was moved with its content.
         testing::writeBytes(file / "keep.txt", "player notes");
     },
     "unable to open"},
    {"AnotherProgramsTable",
     [](const PrefsStoreRecovery&, const fs::path& file) {
         sqlite3* raw = nullptr;
         sqlite3_open(file.c_str(), &raw);
         const DatabaseHandle database(raw);
         // A valid SQLite database whose table has the store's table name but other columns. It
         // opens without trouble, and the mismatch shows only when the store asks for its own
         // columns.
         sqlite3_exec(raw, "CREATE TABLE preferences (id INTEGER PRIMARY KEY, data BLOB)", nullptr, nullptr,
                      nullptr);
     },
     "no such column"},
};

// Case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores; they must also differ from each other.
INSTANTIATE_TEST_SUITE_P(Damage, PrefsStoreDamagedFile, ::testing::ValuesIn(damagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(PrefsStoreRecovery, EveryDamagedFileIsKept) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // Each round overwrites the fresh store that the previous round left and opens it again.
        // Three copies at the end mean that each got a name of its own and none replaced an
        // earlier one.
        testing::writeBytes(storeFile(), testing::randomBytes(8192, seed));
        Store store = Store::openFile(storeFile());
        EXPECT_TRUE(store.persistent());
    }
    EXPECT_EQ(damagedCopies().size(), 3u);
    EXPECT_EQ(warnings().size(), 3u);
}

TEST_F(PrefsStoreRecovery, DirectoryThatCannotBeCreatedFallsBackToMemory) {
    // No one, root included, can create a directory below a regular file.
    const fs::path blocker = dataDir() / "blocker";
    testing::writeBytes(blocker, "a regular file");
    const fs::path file = blocker / "sub" / "prefs.db";

    Store store = Store::openFile(file);
    expectKeepsWritesInMemory(store, "the save folder cannot be created");
    // Nothing was stored, so the helper's 50 was added to the default of 0.
    EXPECT_EQ(store.getInt("Coins", 0), 50);
    expectSingleWarningNaming({"\"" + file.string() + "\"", "in memory"});
    EXPECT_EQ(testing::readBytes(blocker), "a regular file");
}

TEST_F(PrefsStoreRecovery, UnwritableDirectoryFallsBackToMemory) {
    const fs::path locked = dataDir() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path file = locked / "prefs.db";

    // Root is not held back by permission bits, so the open has to run as an ordinary user for the
    // missing write permission to count.
    testing::runAsOrdinaryUser(dataDir(), [&] {
        Store store = Store::openFile(file);
        expectKeepsWritesInMemory(store, "the save folder cannot be written");
        expectSingleWarningNaming({"\"" + file.string() + "\"", "in memory"});
    });
    EXPECT_FALSE(fs::exists(file));
}

// Read-only stores show the stored progress, keep this run's writes on top and leave the file alone.
struct ReadOnlyCase {
    const char* name;
    // Permissions that the test sets on the data directory and on the store's file before the
    // open.
    fs::perms directory;
    fs::perms file;
    const char* reason; // in the warning
    const char* problem;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsStoreReadOnly : public PrefsStoreRecovery, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PrefsStoreReadOnly, ShowsTheStoredProgressAndKeepsThisRunsWritesOnTop) {
    const ReadOnlyCase& c = GetParam();
    makeValidStore(10);
    {
        // Progress still in the WAL must show too.
        Store store = Store::openFile(storeFile());
        store.setInt("Coins", 175);
    }
    const std::string before = testing::readBytes(storeFile());
    fs::permissions(storeFile(), c.file);
    fs::permissions(dataDir(), c.directory);
    log_.clear();

    testing::runAsOrdinaryUser(dataDir(), [&] {
        Store store = Store::openFile(storeFile());
        EXPECT_EQ(store.getInt("Coins", 0), 175);
        EXPECT_EQ(store.getString("key3", ""), "a value long enough to fill pages 3");
        expectKeepsWritesInMemory(store, c.problem);
        // 175 from the file plus the helper's 50: this run's write builds on the stored value and
        // does not start from 0.
        EXPECT_EQ(store.getInt("Coins", 0), 225);
        // key3 exists in the file, which cannot change, so the deletion has to hide the stored
        // value for the rest of the run.
        store.deleteKey("key3");
        EXPECT_FALSE(store.hasKey("key3"));
        // With nowhere to write, this must leave the file alone and add no second warning; the
        // check after it still expects exactly one.
        store.checkpoint();
        expectSingleWarningNaming(
            {"\"" + storeFile().string() + "\"", c.reason, "stored in it", "in memory"});
    });
    fs::permissions(dataDir(), fs::perms::owner_all);
    EXPECT_TRUE(testing::readBytes(storeFile()) == before) << "the file changed";
    EXPECT_TRUE(damagedCopies().empty());
}

// In the second case the file itself is writable, but SQLite cannot create the WAL's side files in
// a folder without write permission, so the store still has to fall back.
const ReadOnlyCase readOnlyCases[] = {
    {"ReadOnlyFile", fs::perms::owner_all, fs::perms::owner_read, "read-only", "the save file is read-only"},
    {"ReadOnlyFolder", fs::perms::owner_read | fs::perms::owner_exec,
     fs::perms::owner_read | fs::perms::owner_write, "readonly", "the save folder cannot be written"},
};

INSTANTIATE_TEST_SUITE_P(Permissions, PrefsStoreReadOnly, ::testing::ValuesIn(readOnlyCases),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

TEST_F(PrefsStoreRecovery, FileLockedByAnotherProcessIsShownReadOnly) {
    makeValidStore(10);
    const std::string before = testing::readBytes(storeFile());
    log_.clear();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(storeFile().c_str(), &raw), SQLITE_OK);
        // Declared before `store`, so the lock is held for the store's whole life, its closing
        // included.
        const DatabaseHandle holder(raw);
        // In WAL mode an exclusive transaction alone still lets others read. The exclusive locking
        // mode keeps out readers as well, so the store cannot simply read through its own
        // connection.
        ASSERT_EQ(
            sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);

        Store store = Store::openFile(storeFile());
        EXPECT_EQ(store.getInt("Coins", 0), 150);
        expectKeepsWritesInMemory(store, "another program is using the save file");
        expectSingleWarningNaming({"\"" + storeFile().string() + "\"", "locked", "in memory"});
    }
    EXPECT_TRUE(testing::readBytes(storeFile()) == before) << "the file changed";
    // A locked file must not be taken for a damaged one and moved out from under the program that
    // uses it.
    EXPECT_TRUE(damagedCopies().empty());
    // Opens normally once the lock is gone, and shows 150: the 50 added in memory ended with the
    // read-only store.
    EXPECT_EQ(Store::openFile(storeFile()).getInt("Coins", 0), 150);
}

TEST_F(PrefsStoreRecovery, OpenedReadOnlyOnRequestShowsTheProgressAndWritesNothing) {
    makeValidStore(10);
    const std::string before = testing::readBytes(storeFile());
    log_.clear();
    {
        // The second argument must turn up in the warning, the third is what saveProblem() must
        // return.
        Store store = Store::openReadOnly(storeFile(), "no lock", "the save folder cannot be written");
        EXPECT_EQ(store.getInt("Coins", 0), 150);
        expectKeepsWritesInMemory(store, "the save folder cannot be written");
        store.checkpoint();
    }
    // Checked after the store has closed, so the in-memory writes it drops must not cause a
    // further warning about lost values.
    expectSingleWarningNaming({"\"" + storeFile().string() + "\"", "no lock", "in memory"});
    EXPECT_TRUE(testing::readBytes(storeFile()) == before) << "the file changed";
}

TEST_F(PrefsStoreRecovery, FullDiskAtFirstOpenFallsBackToMemory) {
    testing::FaultyDisk disk;
    // Full before the store exists, so creating the file already fails. That has to lead to the
    // in-memory fallback, not to a file moved aside as damaged.
    disk.setFull(true);
    Store store = Store::openFile(storeFile());
    expectKeepsWritesInMemory(store, "the disk is full");
    expectSingleWarningNaming({"\"" + storeFile().string() + "\"", "full", "in memory"});
    EXPECT_TRUE(damagedCopies().empty());
}

TEST_F(PrefsStoreRecovery, FullDiskMidRunIsTheSaveProblemUntilTheValuesAreSaved) {
    testing::FaultyDisk disk;
    Store store = Store::openFile(storeFile());
    store.setInt("Coins", 100);
    EXPECT_EQ(store.saveProblem(), "");
    disk.setFull(true);
    store.setInt("Coins", 150);
    EXPECT_EQ(store.saveProblem(), "the disk is full");
    disk.setFull(false);
    // With room again, the checkpoint also writes the 150 that was kept in memory, which ends the
    // save problem. The second store then reads it from the file while the first is still open.
    store.checkpoint();
    EXPECT_EQ(store.saveProblem(), "");
    EXPECT_EQ(Store::openFile(storeFile()).getInt("Coins", 0), 150);
}

// A kept write gives way if someone else has changed its key in the meantime. The file holds Coins
// 100 and level 1 when the disk fills, 150 and 2 stay in memory, and another store then saves 999.
// The retry must leave 999 in place but still save level 2, whose stored value nobody touched.
TEST_F(PrefsStoreRecovery, AFailedWriteNeverOverwritesANewerStoredValue) {
    testing::FaultyDisk disk;
    {
        Store store = Store::openFile(storeFile());
        store.setInt("Coins", 100);
        store.setInt("CurrentLevel", 1);
        disk.setFull(true);
        store.setInt("Coins", 150);
        store.setInt("CurrentLevel", 2);
        disk.setFull(false);
        {
            // Another program (a tool) stores a newer balance meanwhile.
            Store other = Store::openFile(storeFile());
            other.setInt("Coins", 999);
        }
        // Drops the warning about the full disk, so the only one left is about the conflict.
        log_.clear();
        store.checkpoint();
        // The first store must show the newer value too, not its own 150 that was given up.
        EXPECT_EQ(store.getInt("Coins", 0), 999);
        EXPECT_EQ(store.getInt("CurrentLevel", 0), 2);
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_NE(warnings()[0].text.find("\"Coins\""), std::string::npos) << warnings()[0].text;
    }
    const Store reopened = Store::openFile(storeFile());
    EXPECT_EQ(reopened.getInt("Coins", 0), 999);
    EXPECT_EQ(reopened.getInt("CurrentLevel", 0), 2);
}

TEST_F(PrefsStoreRecovery, ChangesKeptAfterAFailureReachTheFileWithTheNextWriteAndInOrder) {
    testing::FaultyDisk disk;
    Store store = Store::openFile(storeFile());
    disk.setFull(true);
    {
        // Its commit fails at the end of this scope because the disk is full, so both changes stay
        // in memory and wait.
        const Store::Transaction claim(store);
        store.setInt("Coins", 100);
        store.setString("record", "day 1 claimed");
    }
    disk.setFull(false);
    // A later single write cannot reach the file without the claim before it.
    store.setInt("CurrentLevel", 3);
    // `store` is still open here, so these values came with the write of CurrentLevel and not from
    // a flush at closing.
    const Store reopened = Store::openFile(storeFile());
    EXPECT_EQ(reopened.getInt("Coins", 0), 100);
    EXPECT_EQ(reopened.getString("record", ""), "day 1 claimed");
    EXPECT_EQ(reopened.getInt("CurrentLevel", 0), 3);
}

// Follows the warning count through two runs of failures: one for the first failed write, one for
// the failed checkpoints, none when saving works again, and one more when writes fail anew, three
// in all.
TEST_F(PrefsStoreRecovery, FailedWritesWarnOnceAndStayReadableUntilSaved) {
    testing::FaultyDisk disk;
    {
        Store store = Store::openFile(storeFile());
        store.setInt("Coins", 100);
        store.setInt("Gone", 1);
        disk.setFull(true);

        store.setInt("Coins", 150);
        store.setFloat("Music", 0.25f);
        store.setString("record", "day 3");
        store.deleteKey("Gone");
        store.setInt("Coins", 200);

        // Four sets and a deletion have failed by now, but only the first is reported, so the
        // warning names Coins.
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_NE(warnings()[0].text.find("\"Coins\""), std::string::npos);
        EXPECT_NE(warnings()[0].text.find("\"" + storeFile().string() + "\""), std::string::npos);
        EXPECT_NE(warnings()[0].text.find("full"), std::string::npos);
        EXPECT_EQ(store.getInt("Coins", 0), 200);
        EXPECT_EQ(store.typeOf("Music"), ValueType::Float);
        EXPECT_EQ(store.getFloat("Music", 0.5f), 0.25f);
        EXPECT_EQ(store.getString("record", ""), "day 3");
        EXPECT_FALSE(store.hasKey("Gone"));

        // A checkpoint cannot copy the WAL into a full disk either: one warning of its own.
        store.checkpoint();
        store.checkpoint();
        // The second checkpoint fails like the first and stays silent.
        ASSERT_EQ(warnings().size(), 2u);
        EXPECT_NE(warnings()[1].text.find("checkpoint"), std::string::npos);
        EXPECT_EQ(store.getInt("Coins", 0), 200);

        disk.setFull(false);
        store.checkpoint();
        // Saving the kept values succeeds without a message, and it ends the run of failures, so
        // the next failure is reported again.
        EXPECT_EQ(warnings().size(), 2u);

        // A new run of failures is reported again.
        disk.setFull(true);
        store.setInt("Coins", 250);
        store.setInt("Coins", 300);
        EXPECT_EQ(warnings().size(), 3u);
        // Makes room before the store closes, so closing can still save the 300. The count after
        // the scope stays at three because nothing was lost.
        disk.setFull(false);
    }
    EXPECT_EQ(warnings().size(), 3u);
    const Store reopened = Store::openFile(storeFile());
    EXPECT_EQ(reopened.getInt("Coins", 0), 300);
    EXPECT_EQ(reopened.getFloat("Music", 0.5f), 0.25f);
    EXPECT_EQ(reopened.getString("record", ""), "day 3");
    EXPECT_FALSE(reopened.hasKey("Gone"));
}

TEST_F(PrefsStoreRecovery, ValuesThatCannotBeSavedByTheEndAreReportedLost) {
    testing::FaultyDisk disk;
    {
        Store store = Store::openFile(storeFile());
        store.setInt("Coins", 100);
        disk.setFull(true);
        // The store closes at the end of this scope with the disk still full, which is the last
        // chance to save the 150.
        store.setInt("Coins", 150);
    }
    disk.setFull(false);
    // The first warning is for the failed write, the second for the loss at closing. Only Coins
    // was waiting, hence the count of 1, and the file keeps its earlier 100.
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_NE(warnings()[1].text.find("Lost 1 preferences"), std::string::npos);
    EXPECT_EQ(Store::openFile(storeFile()).getInt("Coins", 0), 100);
}

TEST_F(PrefsStoreRecovery, WriteThatSucceedsReplacesTheOneKeptInMemory) {
    testing::FaultyDisk disk;
    Store store = Store::openFile(storeFile());
    disk.setFull(true);
    store.setInt("Coins", 150);
    disk.setFull(false);
    store.setInt("Coins", 200);
    // The kept 150 is older than the 200 that reached the file. If it were still waiting, this
    // checkpoint could write it over the newer value.
    store.checkpoint();
    EXPECT_EQ(store.getInt("Coins", 0), 200);
    EXPECT_EQ(Store::openFile(storeFile()).getInt("Coins", 0), 200);
}

} // namespace
} // namespace engine::prefs
