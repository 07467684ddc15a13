// What reaches the file, and when.
#include "engine/prefs/faulty_disk.hpp"
#include "engine/prefs/prefs_fixture.hpp"
#include "engine/prefs/sqlite_handles.hpp"
#include "engine/prefs/store.hpp"

#include <cstdint>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::prefs {
namespace {

using testing::PrefsFixture;
namespace fs = std::filesystem;

class PrefsStoreFile : public PrefsFixture {
protected:
    fs::path walFile() const { return fs::path(storeFile().string() + "-wal"); }

    // The record holds quotes and a multi-byte character, so text has to come back byte for byte.
    // 0.25 has an exact binary form, which lets the float be compared with plain equality.
    static void writeOneOfEach(Store& store) {
        store.setInt("Coins", 150);
        store.setFloat("Music", 0.25f);
        store.setString("record", "{\"day\": 3, \"name\": \"⏰\"}");
    }

    static void expectOneOfEach(const Store& store) {
        // The defaults passed here differ from the stored values, so a missing key cannot pass for
        // a stored one.
        EXPECT_EQ(store.getInt("Coins", 0), 150);
        EXPECT_EQ(store.typeOf("Coins"), ValueType::Int);
        EXPECT_EQ(store.getFloat("Music", 0.5f), 0.25f);
        EXPECT_EQ(store.typeOf("Music"), ValueType::Float);
        EXPECT_EQ(store.getString("record", ""), "{\"day\": 3, \"name\": \"⏰\"}");
        EXPECT_EQ(store.typeOf("record"), ValueType::String);
    }

    // A second connection, as a tool would open the file.
    DatabaseHandle openRaw() const {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(storeFile().c_str(), &raw), SQLITE_OK);
        // Wrapped even if the open failed, because SQLite normally hands back a handle then too,
        // and it still has to be closed.
        return DatabaseHandle(raw);
    }
};

TEST_F(PrefsStoreFile, OpensInAMissingDirectory) {
    const fs::path file = dataDir() / "a" / "b" / "prefs.db";
    Store store = Store::openFile(file);
    store.setInt("Coins", 5);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.file(), file);
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PrefsStoreFile, ValuesSurviveCloseAndReopen) {
    {
        Store store = Store::openFile(storeFile());
        writeOneOfEach(store);
        store.setInt("Coins", 100);
        store.setInt("Coins", 150);
        store.setInt("Deleted", 1);
        store.deleteKey("Deleted");
    }
    const Store reopened = Store::openFile(storeFile());
    expectOneOfEach(reopened);
    EXPECT_FALSE(reopened.hasKey("Deleted"));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PrefsStoreFile, EveryWriteIsCommittedBeforeTheCallReturns) {
    // The child dies without closing anything, as a crashing game would.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Store store = Store::openFile(storeFile());
        writeOneOfEach(store);
        // `_exit` skips the store's destructor, so no closing checkpoint moves the values out of
        // the WAL.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Content left in the WAL shows that the child never closed its store; the reopened store
    // below has to recover the values from there.
    ASSERT_GT(fs::file_size(walFile()), 0u);

    const Store reopened = Store::openFile(storeFile());
    expectOneOfEach(reopened);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PrefsStoreFile, AKillAtAnyWriteOfATransactionLeavesAllOfItOrNone) {
    {
        Store store = Store::openFile(storeFile());
        store.setInt("Coins", 10);
        store.setString("record", "day 0 open");
    }
    bool finished = false;
    // Each round kills a new child one write later than the last, until a child gets through the
    // whole transaction and exits with 0. The bound of 100 keeps a transaction that never
    // completes from looping forever.
    for (int kill = 1; !finished && kill < 100; ++kill) {
        testing::FaultyDisk disk;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            Store store = Store::openFile(storeFile());
            // Armed after the open, so the count covers the transaction's writes and not those of
            // opening the store.
            disk.killAtWrite(kill);
            {
                const Store::Transaction claim(store);
                store.setString("record", "day 0 claimed");
                store.setInt("Coins", store.getInt("Coins", 0) + 100);
                store.setInt("totalWeapons4", 1);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        finished = WEXITSTATUS(status) == 0;
        ASSERT_TRUE(finished || WEXITSTATUS(status) == testing::FaultyDisk::kKilledAtWrite);

        Store reopened = Store::openFile(storeFile());
        const bool claimed = reopened.getString("record", "") == "day 0 claimed";
        // Coins, record and weapon must agree: either 110, claimed and 1, or 10, open and 0. A mix
        // such as 110 coins with an open record would mean that half a transaction was recovered.
        EXPECT_EQ(reopened.getInt("Coins", 0), claimed ? 110 : 10) << "kill at write " << kill;
        EXPECT_EQ(reopened.getInt("totalWeapons4", 0), claimed ? 1 : 0) << "kill at write " << kill;
        // A completed child must have left the claim. A killed one may have left it too, if it
        // died after the commit had reached the file, so for that child the claim only has to
        // match the coins.
        EXPECT_EQ(claimed, finished || reopened.getInt("Coins", 0) == 110) << "kill at write " << kill;
        if (claimed) {
            // Back to the state before the claim for the next kill point.
            reopened.setString("record", "day 0 open");
            // Without this reset the next child would add its 100 to 110, and the expected 110
            // would no longer hold.
            reopened.setInt("Coins", 10);
            reopened.deleteKey("totalWeapons4");
        }
    }
    EXPECT_TRUE(finished) << "the transaction never completed";
}

TEST_F(PrefsStoreFile, WritesGoToTheWalUntilACheckpointTruncatesIt) {
    Store store = Store::openFile(storeFile());
    // The WAL may not exist yet at this point, and `file_size` throws for a missing file.
    const std::uintmax_t sizeBefore = fs::exists(walFile()) ? fs::file_size(walFile()) : 0;
    writeOneOfEach(store);
    ASSERT_TRUE(fs::exists(walFile()));
    EXPECT_GT(fs::file_size(walFile()), sizeBefore);

    store.checkpoint();
    // The file must shrink to nothing; a checkpoint that only restarted the WAL would leave its
    // old length on disk.
    EXPECT_EQ(fs::file_size(walFile()), 0u);
    expectOneOfEach(store);

    // The values now live in the database file itself: a copy of it alone holds them.
    const fs::path copy = dataDir() / "copy.db";
    fs::copy_file(storeFile(), copy);
    expectOneOfEach(Store::openFile(copy));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PrefsStoreFile, NoAutomaticCheckpointAfterManyWrites) {
    // SQLite's own checkpoint would start after 1000 pages and restart the WAL from its beginning.
    constexpr int writes = 1500;
    Store store = Store::openFile(storeFile());
    for (int i = 0; i < writes; ++i) {
        store.setInt("Coins", i);
    }
    const std::string header = testing::readBytes(walFile()).substr(0, 32);
    ASSERT_EQ(header.size(), 32u);
    const auto byte = [&](int index) {
        // The step through `unsigned char` keeps bytes of 0x80 and above from turning negative and
        // filling the upper bits.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(header[index]));
    };
    // The WAL header stores the page size big-endian in bytes 8 to 11. For 4096 they are 0, 0,
    // 0x10 and 0, and 0x10 << 8 gives 4096.
    const std::uint32_t pageSize = byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11);
    // Each write commits on its own and adds at least one frame, so with 4096-byte pages the file
    // must reach 32 + 1500 * 4120 = 6,180,032 bytes. A WAL restarted on the way would be
    // overwritten from its beginning and hold fewer frames than writes.
    const std::uintmax_t frames = (fs::file_size(walFile()) - 32) / (24 + pageSize);
    EXPECT_GE(frames, static_cast<std::uintmax_t>(writes));
    EXPECT_EQ(store.getInt("Coins", 0), writes - 1);
}

TEST_F(PrefsStoreFile, FileIsInWalMode) {
    Store store = Store::openFile(storeFile());
    store.setInt("Coins", 1);
    const DatabaseHandle raw = openRaw();
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw.get(), "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    // Declared after `raw`, so the statement is finalized before its connection closes.
    const StatementHandle owned(statement);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
}

TEST_F(PrefsStoreFile, ZeroLengthFileIsAFreshStore) {
    testing::writeBytes(storeFile(), "");
    {
        Store store = Store::openFile(storeFile());
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.hasKey("Coins"));
        store.setInt("Coins", 50);
    }
    EXPECT_EQ(Store::openFile(storeFile()).getInt("Coins", 0), 50);
    // An empty file on its own counts as new, not as damaged: nothing is moved aside and nothing
    // is reported. The recovery tests treat an empty file with a WAL beside it as damage.
    EXPECT_TRUE(damagedCopies().empty());
    EXPECT_TRUE(warnings().empty());
}

// `asInt` and `asFloat` are what both getters must return, whatever the stored type is.
struct ToolValueCase {
    const char* name;
    const char* sql;
    ValueType type;
    int asInt;
    float asFloat;
};

TEST_F(PrefsStoreFile, ValuesAToolWroteOutOfRangeAreClamped) {
    // 1099511627776 is 2^40, so it reads as the largest int, 2147483647. As a float it is
    // 2147483648, since the clamped int has no exact float form and rounds up to 2^31; the
    // unclamped number would give about 1.1e12. 1e300 becomes infinity as a float and the largest
    // int as an int.
    const ToolValueCase cases[] = {
        {"huge integer", "INSERT INTO preferences VALUES ('v', 1099511627776)", ValueType::Int,
         std::numeric_limits<int>::max(), 2147483648.0f},
        {"very negative integer", "INSERT INTO preferences VALUES ('v', -1099511627776)", ValueType::Int,
         std::numeric_limits<int>::min(), -2147483648.0f},
        {"double beyond float", "INSERT INTO preferences VALUES ('v', 1e300)", ValueType::Float,
         std::numeric_limits<int>::max(), std::numeric_limits<float>::infinity()},
        {"negative double beyond float", "INSERT INTO preferences VALUES ('v', -1e300)", ValueType::Float,
         std::numeric_limits<int>::min(), -std::numeric_limits<float>::infinity()},
    };
    { Store created = Store::openFile(storeFile()); }
    for (const ToolValueCase& c : cases) {
        {
            const DatabaseHandle raw = openRaw();
            // Removes the previous case's row, so that `v` holds this case's value alone.
            ASSERT_EQ(sqlite3_exec(raw.get(), "DELETE FROM preferences", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(raw.get(), c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        }
        const Store store = Store::openFile(storeFile());
        EXPECT_EQ(store.typeOf("v"), c.type) << c.name;
        EXPECT_EQ(store.getInt("v", 0), c.asInt) << c.name;
        EXPECT_EQ(store.getFloat("v", 0.0f), c.asFloat) << c.name;
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PrefsStoreFile, TableRefusesValuesOfOtherKinds) {
    { Store created = Store::openFile(storeFile()); }
    const DatabaseHandle raw = openRaw();
    // The inserts go through a raw connection, so it is the table's own constraints that must
    // refuse a blob and a NULL, whichever program writes them.
    EXPECT_NE(
        sqlite3_exec(raw.get(), "INSERT INTO preferences VALUES ('v', x'00ff')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_NE(
        sqlite3_exec(raw.get(), "INSERT INTO preferences VALUES ('v', NULL)", nullptr, nullptr, nullptr),
        SQLITE_OK);
}

} // namespace
} // namespace engine::prefs
