// One write and one read through Store, against the same SQLite statements called directly on a
// database set up the same way (WAL, synchronous=NORMAL, no automatic checkpoint). Store reads come from
// its in-process copy of the values, so a read costs a map look-up instead of a SQLite query.
#include "engine/prefs/sqlite_handles.hpp"
#include "engine/prefs/store.hpp"
#include "support/goals.hpp"
#include "support/interleaved.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::prefs::DatabaseHandle;
using engine::prefs::StatementHandle;
using engine::prefs::Store;

// Writes between two checkpoints, as a few scenes' worth of play would make; keeps the WAL small.
constexpr int writesPerCheckpoint = 1000;
// Other keys in the table, about what the game stores.
constexpr int otherKeys = 40;

class DataDirectory {
public:
    DataDirectory() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;
    ~DataDirectory() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& dataDir() {
    static const DataDirectory directory;
    return directory.path();
}

class RawStore {
public:
    explicit RawStore(const fs::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        database_.reset(raw);
        sqlite3_exec(raw,
                     "PRAGMA quick_check; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA "
                     "wal_autocheckpoint=0;"
                     "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL "
                     "CHECK (typeof(value) IN ('integer', 'real', 'text'))) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        upsert_ = prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        select_ = prepare("SELECT value FROM preferences WHERE key = ?1");
    }

    void setInt(const std::string& key, int value) {
        sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_.get(), 2, value);
        sqlite3_step(upsert_.get());
        sqlite3_reset(upsert_.get());
    }

    int getInt(const std::string& key, int defaultValue) {
        sqlite3_bind_text(select_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int value =
            sqlite3_step(select_.get()) == SQLITE_ROW ? sqlite3_column_int(select_.get(), 0) : defaultValue;
        sqlite3_reset(select_.get());
        return value;
    }

    void checkpoint() {
        sqlite3_wal_checkpoint_v2(database_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

private:
    StatementHandle prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return StatementHandle(statement);
    }

    DatabaseHandle database_;
    StatementHandle upsert_;
    StatementHandle select_;
};

template <typename Prefs> void fill(Prefs& prefs) {
    for (int i = 0; i < otherKeys; ++i) {
        prefs.setInt("totalWeapons" + std::to_string(i), i);
    }
    prefs.setInt("Coins", 0);
    prefs.checkpoint();
}

// Reads per round: one cached read is a few tens of nanoseconds, about what reading the clock costs.
constexpr int readsPerRound = 64;

// One write through Store against one raw upsert, taking turns; both databases are checkpointed after
// the same number of writes, untimed.
void WriteVsRaw(benchmark::State& state) {
    Store store = Store::openFile(dataDir() / "store-write.db");
    RawStore raw(dataDir() / "raw-write.db");
    fill(store);
    fill(raw);
    const std::string key = "Coins";
    int storeValue = 0;
    int rawValue = 0;
    bench::interleave(
        state, [&] { store.setInt(key, ++storeValue); }, [&] { raw.setInt(key, ++rawValue); },
        [&] {
            if (storeValue % writesPerCheckpoint == 0) {
                store.checkpoint();
                raw.checkpoint();
            }
        });
}

// A batch of reads through Store against the same batch of raw selects, taking turns.
void ReadVsRaw(benchmark::State& state) {
    Store store = Store::openFile(dataDir() / "store-read.db");
    RawStore raw(dataDir() / "raw-read.db");
    fill(store);
    fill(raw);
    store.setInt("Coins", 150);
    raw.setInt("Coins", 150);
    const std::string key = "Coins";
    const auto reads = [&key](auto& prefs) {
        for (int i = 0; i < readsPerRound; ++i) {
            benchmark::DoNotOptimize(prefs.getInt(key, 0));
        }
    };
    bench::interleave(
        state, [&] { reads(store); }, [&] { reads(raw); });
    state.counters["reads_per_round"] = readsPerRound;
}

// Each write timed on its own: the slowest one and the 99th percentile, in microseconds.
void StoreWriteIntLatency(benchmark::State& state) {
    Store store = Store::openFile(dataDir() / "store-latency.db");
    fill(store);
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.setInt("Coins", ++value);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        if (value % writesPerCheckpoint == 0) {
            store.checkpoint();
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["max_us"] = micros.back();
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// A checkpoint after a scene's worth of writes, as the engine runs at each scene load.
void StoreCheckpointAfterWrites(benchmark::State& state) {
    Store store = Store::openFile(dataDir() / "store-checkpoint.db");
    fill(store);
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            store.setInt("key" + std::to_string(i % 50), ++value);
        }
        const auto start = std::chrono::steady_clock::now();
        store.checkpoint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

BENCHMARK(WriteVsRaw)->MinTime(1.0);
BENCHMARK(ReadVsRaw)->MinTime(1.0);
BENCHMARK(StoreWriteIntLatency)->UseManualTime()->Iterations(20000);
BENCHMARK(StoreCheckpointAfterWrites)->UseManualTime()->Arg(10)->Arg(100)->Arg(1000);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.interleavedAtMost("Preference write vs raw SQLite", "WriteVsRaw/min_time:1.000", 1.2);
    goals.interleavedAtMost("Preference read vs raw SQLite read (64 reads a round)",
                            "ReadVsRaw/min_time:1.000", 0.2);
    goals.counterAtMost("One preference write", "WriteVsRaw/min_time:1.000", "ours_us", 100.0, "us");
    return goals.run(argc, argv);
}
