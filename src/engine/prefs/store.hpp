#pragma once
// The preference store: typed values (32-bit integers, floats, strings) under string keys, kept in one
// SQLite file in the data directory and shared by the whole game through active() (active_store.hpp).
//
// Reads are served from an in-process copy of every value, loaded at open and kept in step with every
// write (about 20 ns, no SQLite call). That is safe because one game at a time uses a data directory
// (engine/platform/instance_lock.hpp): no other process writes the file while it runs.
//
// Every write is its own transaction, committed before the call returns (WAL journal,
// synchronous=NORMAL: no fsync, 20-60 us), unless a Transaction groups it with others: a written value
// survives a crash of the game, though the last writes may be lost to a power cut. SQLite's automatic
// checkpoint is off because it can stall a write for ~15 ms; the engine calls checkpoint() at each scene
// load and on quit instead.
//
// Opening never fails. A file that cannot be used as a store (not a database, damaged, a directory,
// another program's table) is renamed with its WAL to "<file>.damaged-<UTC time>", never deleted, and a
// fresh store takes its place (setAsideCopy() says where the old one went). A store that can be read but
// not written (a write-protected file or folder, a full disk, a lock held by another program) opens
// read-only: it shows the progress stored in it, read from a private copy (or, with no room for one,
// read into memory) so the file and its folder are left exactly as they are, and this run's writes are
// kept in memory on top of it. When nothing can be read either (the folder cannot be
// created) the store starts empty in memory. Each case logs one warning naming the path and the reason,
// and saveProblem() says it in words for the player. A zero-length file is a fresh store.
//
// A write that fails later (disk full) logs one warning; the value is kept in memory, so reads in this
// run still return it. Every later write, and checkpoint(), tries to save all such values together in
// one transaction, so the file never holds a later write without an earlier one. A value kept in memory
// never replaces one that another program stored in the file meanwhile: the stored value wins.
//
// Main thread only. Move-only; a moved-from Store may only be assigned to or destroyed.
#include "engine/prefs/value.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs {

class Connection;

class Store {
public:
    // The store kept in `file` (e.g. "<data dir>/prefs.db"); creates the file and its directory.
    static Store openFile(const std::filesystem::path& file);
    // The store kept in `file`, opened read-only from the start (the game could not make sure it is the
    // only one using the file): what it holds, if anything can be read, with this run's writes kept in
    // memory. `why` is logged; `problem` is what saveProblem() tells the player.
    static Store openReadOnly(const std::filesystem::path& file, const std::string& why, std::string problem);
    // A store that keeps nothing after it ends and reports no problem; for tests and tools.
    static Store inMemory();

    // Groups the writes made while it lives into one SQLite transaction, committed when it ends: the file
    // gets all of them or none, also when the game is killed between two of them. Reads see each write at
    // once. A transaction begun while another is open joins it.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

    private:
        Store& store_;
    };

    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;
    // Makes a last attempt to save values kept in memory after failed writes.
    ~Store();

    // Reading a key stored with another type: an int read as a float is the nearest float; a float read
    // as an int is rounded to the nearest integer (halves away from zero) and clamped to the int range;
    // a string read as a number, or a number read as a string, gives the default.
    int getInt(std::string_view key, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;

    // Each write replaces the key's value and type. Keys and strings are UTF-8.
    void setInt(std::string_view key, int value);
    // NaN cannot be stored; it is refused with a warning and the key keeps its value.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // One of the three above, by the value's type.
    void set(std::string_view key, const Value& value);

    bool hasKey(std::string_view key) const;
    // Every key with its value, in key order (this run's unsaved values included); for tools and replays.
    Values entries() const;
    // The type the key was last written with; nullopt when absent.
    std::optional<ValueType> typeOf(std::string_view key) const;
    // Nothing in the game deletes; tools may.
    void deleteKey(std::string_view key);

    // Moves the WAL's content into the database file and truncates the WAL; saves values kept in memory
    // after failed writes. Takes about 1 ms after 10 writes, 3 ms after 100.
    void checkpoint();

    // Ends saving for the rest of the run, when the file may no longer be this run's alone (another game
    // took the data directory's lock): this run's values stay in memory, nothing more reaches the file,
    // and saveProblem() becomes `problem`. Logs one warning.
    void stopSaving(std::string problem);

    // False for in-memory and read-only stores: nothing this run writes reaches a file.
    bool persistent() const;
    // The file behind the store, also when it was opened read-only; empty for inMemory().
    const std::filesystem::path& file() const;
    // Where a damaged file found at the open was moved aside this run ("<file>.damaged-<UTC time>"), so
    // the player can be told; empty when none was.
    const std::filesystem::path& setAsideCopy() const;
    // Why this run's progress cannot be saved, in words for the player ("the save file is read-only");
    // empty while every write reaches the file, and for inMemory().
    const std::string& saveProblem() const;

private:
    struct State;
    // `connection` is null when nothing reaches a file; `problem` is then what saveProblem() says.
    // `values` is what the file holds.
    Store(std::unique_ptr<Connection> connection, std::filesystem::path file, Values values,
          std::string problem);
    // A store over an open file; read-only when its values cannot be read.
    static Store overConnection(std::unique_ptr<Connection> connection, const std::filesystem::path& file);

    void setAside(std::filesystem::path copy);
    const Value* read(std::string_view key) const;
    // `value` nullopt deletes the key.
    void write(std::string_view key, std::optional<Value> value);
    void endTransaction();

    std::unique_ptr<State> state_;
};

} // namespace engine::prefs
