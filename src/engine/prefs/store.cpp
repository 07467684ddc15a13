/*
 * Keeps preferences in a map in memory and writes changes through to a SQLite connection when
 * there is one. Getters answer from the map alone. A write updates the map first and then goes to
 * the file, or waits in `transaction` while a Transaction is alive; changes that fail to save wait
 * in `unsaved`. saveUnsaved later writes the waiting changes together, giving way where the file's
 * value has changed since.
 */
#include "engine/prefs/store.hpp"

#include "engine/log/log.hpp"
#include "engine/prefs/connection.hpp"
#include "engine/prefs/save_problem.hpp"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine::prefs {
namespace {

// A change that has not reached the file yet, with the value the file held before it (`base`), so that
// saving it later can tell whether someone else has stored a newer value meanwhile.
struct Change {
    std::optional<Value> value; // nullopt: the key is deleted
    // nullopt: the key was absent before the change.
    std::optional<Value> base;
};
using Changes = std::map<std::string, Change, std::less<>>;

// Records a change; a key changed before keeps the base of its first change.
void record(Changes& changes, std::string_view key, const std::optional<Value>& value,
            const std::optional<Value>& before) {
    // Say the file holds 1 and writing 2 fails, then 3 is written: the change becomes value 3,
    // base 1. With 2 as its base, saveUnsaved would find 1 in the file and take it for another
    // program's value.
    if (const auto found = changes.find(key); found != changes.end()) {
        found->second.value = value;
        return;
    }
    changes.emplace(std::string(key), Change{value, before});
}

} // namespace

struct Store::State {
    State(std::unique_ptr<Connection> openConnection, std::filesystem::path storeFile, Values storedValues,
          std::string problem)
        : connection(std::move(openConnection)), file(std::move(storeFile)), values(std::move(storedValues)),
          saveProblem(std::move(problem)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // `unsaved` can only hold something while there is a connection: write() returns before
        // recording without one, and stopSaving() clears it. saveUnsaved relies on this and uses
        // the connection unchecked.
        if (unsaved.empty()) {
            return;
        }
        const Status status = saveUnsaved();
        if (!status.ok()) {
            log::warning("Lost " + std::to_string(unsaved.size()) +
                         " preferences that could not be saved to \"" + file.string() + "\" (" +
                         status.message + ").");
        }
    }

    // Saves every change kept in memory in one transaction; a key another program changed in the file
    // meanwhile keeps the stored value, here too.
    Status saveUnsaved() {
        // Gathered here and applied to `values` only after the commit, so a failed save leaves
        // both `values` and `unsaved` as they were for the next try.
        std::vector<std::pair<std::string, std::optional<Value>>> newer;
        Status status = connection->begin();
        for (auto change = unsaved.begin(); status.ok() && change != unsaved.end(); ++change) {
            std::optional<Value> stored;
            // Read inside the write transaction, so no other process can change the key between
            // this comparison and the write below.
            status = connection->read(change->first, stored);
            if (!status.ok()) {
                break;
            }
            // Two empty optionals are equal, so a key absent then and now is written normally. If
            // the base is 5, this run wants 6 and the file now holds 7, then 7 stays.
            if (stored != change->second.base) {
                newer.emplace_back(change->first, std::move(stored));
                continue;
            }
            status = change->second.value ? connection->write(change->first, *change->second.value)
                                          : connection->erase(change->first);
        }
        if (status.ok()) {
            status = connection->commit();
        }
        if (!status.ok()) {
            // Also reached when begin() itself failed, where rollback() has nothing to end.
            connection->rollback();
            return status;
        }
        for (auto& [key, stored] : newer) {
            log::warning("Preference \"" + key + "\" was changed in \"" + file.string() +
                         "\" while this run could not save it; keeping the stored value.");
            // An empty `stored` means the key was deleted from the file meanwhile, so it goes from
            // memory too.
            if (stored) {
                values.insert_or_assign(key, std::move(*stored));
            } else {
                values.erase(key);
            }
        }
        // Keys that gave way to a stored value are dropped as well; they are settled and must not
        // be retried.
        unsaved.clear();
        return {};
    }

    void reportFailure(std::string_view key, const Status& status) {
        // Updated on each failure, as the reason may change, while the log gets only the first of
        // an episode.
        saveProblem = saveProblemOf(status);
        if (!writeFailureReported) {
            writeFailureReported = true;
            log::warning("Could not save preference \"" + std::string(key) + "\" to \"" + file.string() +
                         "\" (" + status.message +
                         "); unsaved preferences stay in memory and are retried with the next write.");
        }
    }

    // `key` serves only to name a preference in the warning; every waiting change is saved,
    // whichever key is given.
    void saveKeptChanges(std::string_view key) {
        // Counted beforehand, because a successful save empties `unsaved`.
        const std::size_t count = unsaved.size();
        if (const Status status = saveUnsaved(); !status.ok()) {
            reportFailure(key, status);
            return;
        }
        // Ordinary transactions are saved through here too, so the message appears only after a
        // failure has been reported.
        if (writeFailureReported) {
            log::info("Saved " + std::to_string(count) + " preferences kept in memory to \"" + file.string() +
                      "\".");
        }
        writeFailureReported = false;
        saveProblem.clear();
    }

    // Null when nothing reaches a file (read-only or in memory).
    std::unique_ptr<Connection> connection;
    std::filesystem::path file;
    // Every value this run sees: the file's, with this run's writes on top.
    Values values;
    // Changes whose write failed; saved together with the next write.
    Changes unsaved;
    // Changes of the open transaction.
    Changes transaction;
    // Number of Transaction objects alive; they may nest, and only the end of the outermost one
    // saves.
    int transactionDepth = 0;
    std::string saveProblem;
    std::filesystem::path setAsideCopy;
    // One warning per episode of failures, not one per call.
    bool writeFailureReported = false;
    bool checkpointFailureReported = false;
};

Store::Store(std::unique_ptr<Connection> connection, std::filesystem::path file, Values values,
             std::string problem)
    : state_(std::make_unique<State>(std::move(connection), std::move(file), std::move(values),
                                     std::move(problem))) {}

// A moved-from store has no State, and nearly every method dereferences it, so such a store may
// only be destroyed or assigned to.
Store::Store(Store&& other) noexcept = default;
Store& Store::operator=(Store&& other) noexcept = default;
Store::~Store() = default;

Store Store::inMemory() {
    return Store(nullptr, {}, {}, {});
}

// Holds a reference to the store, which therefore must not be moved or destroyed while the
// Transaction is alive. No database transaction is opened yet; writes only collect in memory until
// the end.
Store::Transaction::Transaction(Store& store) : store_(store) {
    ++store_.state_->transactionDepth;
}

Store::Transaction::~Transaction() {
    store_.endTransaction();
}

int Store::getInt(std::string_view key, int defaultValue) const {
    const Value* value = read(key);
    return value != nullptr ? toInt(*value, defaultValue) : defaultValue;
}

float Store::getFloat(std::string_view key, float defaultValue) const {
    const Value* value = read(key);
    return value != nullptr ? toFloat(*value, defaultValue) : defaultValue;
}

std::string Store::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = read(key);
    return value != nullptr ? toString(*value, defaultValue) : std::string(defaultValue);
}

void Store::setInt(std::string_view key, int value) {
    write(key, value);
}

void Store::setFloat(std::string_view key, float value) {
    // NaN is unequal even to itself, so as a change's base it could never match the stored value
    // in saveUnsaved. Infinities pass.
    if (std::isnan(value)) {
        log::warning("Refused to store NaN under preference \"" + std::string(key) +
                     "\"; it keeps its value.");
        return;
    }
    write(key, value);
}

void Store::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

// Goes through the typed setters so that a float gets the same NaN check as in setFloat.
void Store::set(std::string_view key, const Value& value) {
    if (const int* whole = std::get_if<int>(&value)) {
        setInt(key, *whole);
    } else if (const float* real = std::get_if<float>(&value)) {
        setFloat(key, *real);
    } else {
        setString(key, std::get<std::string>(value));
    }
}

bool Store::hasKey(std::string_view key) const {
    return read(key) != nullptr;
}

Values Store::entries() const {
    return state_->values;
}

std::optional<ValueType> Store::typeOf(std::string_view key) const {
    const Value* value = read(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // The qualifier is needed: inside the class, the plain name finds this member and hides the
    // free function.
    return prefs::typeOf(*value);
}

void Store::deleteKey(std::string_view key) {
    // An empty value means deletion all the way down, so a delete is batched, kept and retried
    // just like a write.
    write(key, std::nullopt);
}

void Store::checkpoint() {
    State& state = *state_;
    if (!state.connection) {
        return;
    }
    if (!state.unsaved.empty()) {
        // The key is a view into `unsaved`, which saving empties on success. That works because
        // saveKeptChanges reads it only after a failure, when the map is still whole. The
        // checkpoint below runs either way.
        state.saveKeptChanges(state.unsaved.begin()->first);
    }
    const Status status = state.connection->checkpoint();
    if (status.ok()) {
        state.checkpointFailureReported = false;
        return;
    }
    if (!state.checkpointFailureReported) {
        state.checkpointFailureReported = true;
        log::warning("Could not checkpoint preferences file \"" + state.file.string() + "\" (" +
                     status.message + "); the values are safe in its WAL file.");
    }
}

void Store::stopSaving(std::string problem) {
    State& state = *state_;
    if (!state.connection) {
        return;
    }
    log::warning("Stopped saving preferences to \"" + state.file.string() + "\" (" + problem +
                 "); keeping this run's changes in memory.");
    // With no connection left these changes have nowhere to go. Clearing them also leaves a
    // Transaction still alive, and the destructor of State, with nothing to save; `values` keeps
    // the changes for this run.
    state.transaction.clear();
    state.unsaved.clear();
    state.connection.reset();
    state.saveProblem = std::move(problem);
}

bool Store::persistent() const {
    return state_->connection != nullptr;
}

const std::filesystem::path& Store::file() const {
    return state_->file;
}

const std::filesystem::path& Store::setAsideCopy() const {
    return state_->setAsideCopy;
}

void Store::setAside(std::filesystem::path copy) {
    state_->setAsideCopy = std::move(copy);
}

const std::string& Store::saveProblem() const {
    return state_->saveProblem;
}

// The pointer leads into `values`, so use it before the next write, which may erase or replace the
// value.
const Value* Store::read(std::string_view key) const {
    const auto found = state_->values.find(key);
    return found != state_->values.end() ? &found->second : nullptr;
}

void Store::write(std::string_view key, std::optional<Value> value) {
    State& state = *state_;
    std::optional<Value> before;
    if (const auto found = state.values.find(key); found != state.values.end()) {
        // Taken before the map changes, since it may become the base of a recorded change.
        before = found->second;
        if (value) {
            found->second = *value;
        } else {
            state.values.erase(found);
        }
    } else if (value) {
        state.values.emplace(std::string(key), *value);
    }
    if (!state.connection) {
        return;
    }
    if (state.transactionDepth > 0) {
        record(state.transaction, key, value, before);
        return;
    }
    // A direct write is made only when nothing is waiting. Otherwise the change joins the others
    // below, so that an older kept value cannot be saved over a newer one later.
    if (state.unsaved.empty()) {
        const Status status = value ? state.connection->write(key, *value) : state.connection->erase(key);
        if (status.ok()) {
            return;
        }
        record(state.unsaved, key, value, before);
        state.reportFailure(key, status);
        return;
    }
    record(state.unsaved, key, value, before);
    state.saveKeptChanges(key);
}

void Store::endTransaction() {
    State& state = *state_;
    // The count must go down on each call, so it stands first in the condition. With two nested
    // transactions the inner end leaves 1 and returns; the outer end reaches 0 and saves.
    if (--state.transactionDepth > 0 || state.transaction.empty()) {
        return;
    }
    // Saved as one transaction together with anything kept from earlier failures.
    for (auto& [key, change] : state.transaction) {
        // A key already waiting keeps its older base: with 1 in the file, 2 kept after a failure
        // and 3 set in the transaction, the result is value 3, base 1.
        record(state.unsaved, key, change.value, change.base);
    }
    // Copied, because clearing `transaction` destroys the key it comes from.
    const std::string firstKey = state.transaction.begin()->first;
    state.transaction.clear();
    state.saveKeptChanges(firstKey);
}

} // namespace engine::prefs
