#include "engine/prefs/store.hpp"

#include "engine/log/log.hpp"
#include "engine/prefs/connection.hpp"

#include <cmath>
#include <utility>

namespace engine::prefs {

struct Store::State {
    State(std::unique_ptr<Connection> openConnection, std::filesystem::path storeFile)
        : connection(std::move(openConnection)), file(std::move(storeFile)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (unsaved.empty()) {
            return;
        }
        if (const Status status = connection->apply(unsaved); !status.ok()) {
            log::warning("Lost " + std::to_string(unsaved.size()) +
                         " preferences that could not be saved to \"" + file.string() + "\" (" +
                         status.message + ").");
        }
    }

    std::unique_ptr<Connection> connection;
    std::filesystem::path file;
    // Changes whose write failed; reads look here first.
    PendingChanges unsaved;
    // One warning per episode of failures, not one per call.
    bool writeFailureReported = false;
    bool checkpointFailureReported = false;
    bool readFailureReported = false;
};

Store::Store(std::unique_ptr<Connection> connection, std::filesystem::path file)
    : state_(std::make_unique<State>(std::move(connection), std::move(file))) {}

Store::Store(Store&& other) noexcept = default;
Store& Store::operator=(Store&& other) noexcept = default;
Store::~Store() = default;

int Store::getInt(std::string_view key, int defaultValue) const {
    const std::optional<Value> value = read(key);
    return value ? toInt(*value, defaultValue) : defaultValue;
}

float Store::getFloat(std::string_view key, float defaultValue) const {
    const std::optional<Value> value = read(key);
    return value ? toFloat(*value, defaultValue) : defaultValue;
}

std::string Store::getString(std::string_view key, std::string_view defaultValue) const {
    const std::optional<Value> value = read(key);
    return value ? toString(*value, defaultValue) : std::string(defaultValue);
}

void Store::setInt(std::string_view key, int value) {
    write(key, value);
}

void Store::setFloat(std::string_view key, float value) {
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
    return read(key).has_value();
}

std::map<std::string, Value, std::less<>> Store::entries() const {
    State& state = *state_;
    std::map<std::string, Value, std::less<>> values;
    if (const Status status = state.connection->readAll(values); !status.ok() && !state.readFailureReported) {
        state.readFailureReported = true;
        log::warning("Could not read the preferences from \"" + state.file.string() + "\" (" +
                     status.message + ").");
    }
    for (const auto& [key, value] : state.unsaved) {
        if (value) {
            values.insert_or_assign(key, *value);
        } else {
            values.erase(key);
        }
    }
    return values;
}

std::optional<ValueType> Store::typeOf(std::string_view key) const {
    const std::optional<Value> value = read(key);
    if (!value) {
        return std::nullopt;
    }
    return prefs::typeOf(*value);
}

void Store::deleteKey(std::string_view key) {
    const Status status = state_->connection->erase(key);
    if (!status.ok()) {
        keepUnsaved(key, std::nullopt, status.message);
        return;
    }
    if (const auto unsaved = state_->unsaved.find(key); unsaved != state_->unsaved.end()) {
        state_->unsaved.erase(unsaved);
    }
}

void Store::checkpoint() {
    State& state = *state_;
    if (!state.unsaved.empty() && state.connection->apply(state.unsaved).ok()) {
        log::info("Saved " + std::to_string(state.unsaved.size()) + " preferences kept in memory to \"" +
                  state.file.string() + "\".");
        state.unsaved.clear();
        state.writeFailureReported = false;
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

bool Store::persistent() const {
    return !state_->file.empty();
}

const std::filesystem::path& Store::file() const {
    return state_->file;
}

std::optional<Value> Store::read(std::string_view key) const {
    State& state = *state_;
    if (!state.unsaved.empty()) {
        if (const auto unsaved = state.unsaved.find(key); unsaved != state.unsaved.end()) {
            return unsaved->second;
        }
    }
    std::optional<Value> value;
    const Status status = state.connection->read(key, value);
    if (!status.ok() && !state.readFailureReported) {
        state.readFailureReported = true;
        log::warning("Could not read preference \"" + std::string(key) + "\" from \"" + state.file.string() +
                     "\" (" + status.message + "); using the default.");
    }
    return value;
}

void Store::write(std::string_view key, Value value) {
    const Status status = state_->connection->write(key, value);
    if (!status.ok()) {
        keepUnsaved(key, std::move(value), status.message);
        return;
    }
    if (const auto unsaved = state_->unsaved.find(key); unsaved != state_->unsaved.end()) {
        state_->unsaved.erase(unsaved);
    }
}

void Store::keepUnsaved(std::string_view key, std::optional<Value> value, const std::string& reason) {
    State& state = *state_;
    state.unsaved.insert_or_assign(std::string(key), std::move(value));
    if (!state.writeFailureReported) {
        state.writeFailureReported = true;
        log::warning("Could not save preference \"" + std::string(key) + "\" to \"" + state.file.string() +
                     "\" (" + reason +
                     "); unsaved preferences stay in memory and are retried at the next "
                     "checkpoint.");
    }
}

} // namespace engine::prefs
