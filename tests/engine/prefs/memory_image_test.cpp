// Reading a store into memory when not even a private copy of it can be made.
#include "engine/prefs/memory_image.hpp"
#include "engine/prefs/prefs_fixture.hpp"
#include "engine/prefs/private_copy.hpp"
#include "engine/prefs/store.hpp"

#include <csignal>
#include <cstdlib>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::prefs {
namespace {

using testing::PrefsFixture;
namespace fs = std::filesystem;

// The first count ends up in the main file and the second in the WAL's first transaction, so the
// number read back tells whether that transaction was recovered.
constexpr int kCheckpointedCoins = 150;
constexpr int kCoinsInTheWal = 175;

class PrefsMemoryImage : public PrefsFixture {
protected:
    // A store spread over several pages, checkpointed, then three more transactions left in its WAL, as a
    // game killed before its next checkpoint leaves it. (A store that closes checkpoints its WAL.)
    void makeStoreWithAWal() {
        Store store = Store::openFile(storeFile());
        for (int i = 0; i < 40; ++i) {
            store.setString("key" + std::to_string(i),
                            "a value long enough to fill pages " + std::to_string(i));
        }
        store.setInt("Coins", kCheckpointedCoins);
        store.checkpoint();
        store.setInt("Coins", kCoinsInTheWal);
        {
            // 60 strings of 200 characters are 12,000 bytes, more than two 4096-byte pages, so
            // this one transaction takes several WAL frames and a cut can fall in the middle of
            // it.
            Store::Transaction together(store);
            for (int i = 0; i < 60; ++i) {
                store.setString("late" + std::to_string(i),
                                std::string(200, static_cast<char>('a' + i % 26)));
            }
        }
        store.setInt("Last", 1);
        main_ = testing::readBytes(storeFile());
        wal_ = testing::readBytes(walFile());
    }
    // The store as it was left, with the first `walBytes` of its WAL.
    void placeStore(std::size_t walBytes) const {
        testing::writeBytes(storeFile(), main_);
        testing::writeBytes(walFile(), wal_.substr(0, walBytes));
        // The shared-memory index describes the WAL that was there before; without it SQLite
        // rebuilds the index from the bytes just written.
        fs::remove(storeFile().string() + "-shm");
    }
    fs::path walFile() const { return storeFile().string() + "-wal"; }

    std::string main_;
    std::string wal_;
};

// What SQLite itself recovers from the file and its WAL, read from a private copy.
Values recoveredBySqlite(const fs::path& file) {
    Values values;
    const Status status = readPrivateCopy(file, values);
    EXPECT_TRUE(status.ok()) << status.message;
    return values;
}

TEST_F(PrefsMemoryImage, ReadsWhatSqliteRecoversFromAWalCutAnywhere) {
    makeStoreWithAWal();
    ASSERT_GT(wal_.size(), 4u * 4096u) << "the transactions should span many frames";
    std::set<std::string> distinctResults;
    // A frame is 24 + 4096 = 4120 bytes, so steps of 1500 pass over no frame. Cut 0 is an empty
    // WAL, and cut 1500 stops inside the first frame, which must then be ignored.
    for (std::size_t cut = 0; cut <= wal_.size(); cut += 1500) {
        SCOPED_TRACE("WAL cut at " + std::to_string(cut));
        placeStore(cut);
        const Values expected = recoveredBySqlite(storeFile());
        // Placed again because the first reader may have changed the files; both must start from
        // the same bytes.
        placeStore(cut);
        Values read;
        const Status status = readInMemory(storeFile(), read);
        ASSERT_TRUE(status.ok()) << status.message;
        EXPECT_TRUE(read == expected) << read.size() << " values read, " << expected.size() << " recovered";
        distinctResults.insert(std::to_string(read.size()) + "/" + std::to_string(toInt(read["Coins"], 0)));
    }
    // A result is value count and coins: 41/150 from the main file alone (40 keys plus Coins),
    // 41/175 after the first WAL transaction, 101/175 after the 60 late keys, 102/175 with Last.
    EXPECT_GE(distinctResults.size(), 3u) << "the cuts should fall in different transactions";
}

TEST_F(PrefsMemoryImage, AFrameThatDoesNotMatchItsChecksumEndsTheWal) {
    makeStoreWithAWal();
    // A byte inside the page of the second transaction's third frame.
    const std::size_t frame = 24 + 4096;
    // The offset skips the 32-byte WAL header, three whole frames and one frame header: 32 + 3 *
    // 4120 + 24 + 100 = 12516. The first skipped frame is the Coins write, the other two open the
    // second transaction.
    wal_[32 + 3 * frame + 24 + 100] ^= 0x5a;
    placeStore(wal_.size());
    const Values expected = recoveredBySqlite(storeFile());
    placeStore(wal_.size());
    Values read;
    ASSERT_TRUE(readInMemory(storeFile(), read).ok());
    EXPECT_TRUE(read == expected);
    EXPECT_EQ(toInt(read["Coins"], 0), kCoinsInTheWal);
    // Last was committed after the damaged frame and its own bytes are intact, yet it must be
    // dropped too, since recovery stops at the first bad checksum.
    EXPECT_FALSE(read.contains("Last"));
}

TEST_F(PrefsMemoryImage, AStoreWithoutAWalOrEmptyReads) {
    makeStoreWithAWal();
    placeStore(wal_.size());
    { Store::openFile(storeFile()).checkpoint(); }
    ASSERT_FALSE(fs::exists(walFile()) && fs::file_size(walFile()) > 0);
    Values read;
    ASSERT_TRUE(readInMemory(storeFile(), read).ok());
    EXPECT_EQ(toInt(read["Coins"], 0), kCoinsInTheWal);
    EXPECT_EQ(toInt(read["Last"], 0), 1);
    testing::writeBytes(storeFile(), "");
    fs::remove(walFile());
    // `read` still holds the values of the first read, so an empty result also shows that they are
    // replaced, not added to.
    ASSERT_TRUE(readInMemory(storeFile(), read).ok());
    EXPECT_TRUE(read.empty());
}

TEST_F(PrefsMemoryImage, WithoutTemporarySpaceAReadOnlyStoreStillShowsItsProgress) {
    makeStoreWithAWal();
    placeStore(wal_.size());
    const std::string before = testing::readBytes(storeFile());
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved != nullptr ? saved : "";
    // No temporary directory can be created below a regular file, so the private copy fails and
    // the store has to be read straight into memory.
    testing::writeBytes(dataDir() / "not-a-folder", "");
    ::setenv("TMPDIR", (dataDir() / "not-a-folder").c_str(), 1);
    log_.clear();
    {
        const Store store = Store::openReadOnly(storeFile(), "no lock", "the save folder cannot be written");
        EXPECT_EQ(store.getInt("Coins", 0), kCoinsInTheWal);
        EXPECT_EQ(store.getInt("Last", 0), 1);
    }
    // Restored before the first ASSERT, which returns early on failure and would leave the
    // variable changed for later tests.
    if (saved != nullptr) {
        ::setenv("TMPDIR", previous.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].text.find("read into memory"), std::string::npos) << warnings()[0].text;
    EXPECT_TRUE(testing::readBytes(storeFile()) == before) << "the file changed";
}

TEST_F(PrefsMemoryImage, UnderAFileSizeLimitBelowTheStoresSizeTheStoredCoinsShow) {
    makeStoreWithAWal();
    placeStore(wal_.size());
    ASSERT_GT(fs::file_size(storeFile()), 4096u);
    // The limit binds the whole process: the store opens in a child, which exits with what it read.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A write past the limit raises SIGXFSZ, which ends the process by default; with the
        // signal ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const Store store = Store::openFile(storeFile());
        // `_Exit` runs no destructors, so the child does not remove the directory that the parent
        // still uses.
        std::_Exit(store.getInt("Coins", 0) == kCoinsInTheWal && store.getInt("Last", 0) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the stored coins were not shown";
}

} // namespace
} // namespace engine::prefs
