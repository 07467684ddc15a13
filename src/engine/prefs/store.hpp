#pragma once
// The preference store: typed values (32-bit integers, floats, strings) under string keys, kept in one
// SQLite file in the data directory and shared by the whole game through active() (active_store.hpp).
//
// Every write is its own transaction, committed before the call returns (WAL journal,
// synchronous=NORMAL: no fsync, 20-60 us): a written value survives a crash of the game, though the
// last writes may be lost to a power cut. A read takes a few microseconds. SQLite's automatic
// checkpoint is off because it can stall a write for ~15 ms; the engine calls checkpoint() at each
// scene load and on quit instead.
//
// Opening never fails. A file that cannot be used as a store (not a database, damaged, a directory,
// another program's table) is renamed with its WAL to "<file>.damaged-<UTC time>", never deleted, and
// a fresh store takes its place. When no store can be kept at the path at all (the directory cannot
// be created or written, the file is write-protected, the disk is full, another process holds the file
// locked) the store lives in memory for this run and the file, with the player's progress, is left as
// it is. Each case logs one warning
// naming the paths and the reason. A zero-length file is a fresh store, as SQLite reads it.
//
// A write that fails later (disk full) logs one warning; the value is kept in memory, so reads in this
// run still return it, and the next checkpoint() saves it if the disk allows by then.
//
// Main thread only. Move-only; a moved-from Store may only be assigned to or destroyed.
#include "engine/prefs/value.hpp"

#include <filesystem>
#include <map>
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
    // A store that keeps nothing after it ends; for tests and tools.
    static Store inMemory();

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
    std::map<std::string, Value, std::less<>> entries() const;
    // The type the key was last written with; nullopt when absent.
    std::optional<ValueType> typeOf(std::string_view key) const;
    // Nothing in the game deletes; tools may.
    void deleteKey(std::string_view key);

    // Moves the WAL's content into the database file and truncates the WAL; saves values kept in memory
    // after failed writes. Takes about 1 ms after 10 writes, 3 ms after 100.
    void checkpoint();

    // False for in-memory stores, including the fallback when the file could not be used.
    bool persistent() const;
    // The file behind the store; empty when it lives in memory.
    const std::filesystem::path& file() const;

private:
    struct State;
    // `file` is empty for an in-memory connection.
    Store(std::unique_ptr<Connection> connection, std::filesystem::path file);

    std::optional<Value> read(std::string_view key) const;
    void write(std::string_view key, Value value);
    // Keeps a change that could not be saved, so that this run still sees it.
    void keepUnsaved(std::string_view key, std::optional<Value> value, const std::string& reason);

    std::unique_ptr<State> state_;
};

} // namespace engine::prefs
