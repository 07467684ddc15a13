/*
 * Tells which type a stored value has and reads it as another, falling back to the caller's
 * default where no conversion exists.
 */
#include "engine/prefs/value.hpp"

#include <cmath>
#include <limits>

namespace engine::prefs {

ValueType typeOf(const Value& value) {
    // The cases follow the order of the alternatives in Value, so reordering the variant means
    // changing them too.
    switch (value.index()) {
    case 0:
        return ValueType::Int;
    case 1:
        return ValueType::Float;
    default:
        return ValueType::String;
    }
}

int toInt(const Value& value, int defaultValue) {
    if (const int* stored = std::get_if<int>(&value)) {
        return *stored;
    }
    if (const float* stored = std::get_if<float>(&value)) {
        // NaN fails both range comparisons below and would reach the cast, which is undefined for
        // it.
        if (std::isnan(*stored)) {
            return defaultValue;
        }
        // A double holds both int limits exactly, where a float would round 2147483647 up to
        // 2147483648.
        const double rounded = std::round(static_cast<double>(*stored));
        if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
            return std::numeric_limits<int>::max();
        }
        if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(rounded);
    }
    return defaultValue;
}

float toFloat(const Value& value, float defaultValue) {
    if (const float* stored = std::get_if<float>(&value)) {
        return *stored;
    }
    if (const int* stored = std::get_if<int>(&value)) {
        return static_cast<float>(*stored);
    }
    return defaultValue;
}

std::string toString(const Value& value, std::string_view defaultValue) {
    if (const std::string* stored = std::get_if<std::string>(&value)) {
        return *stored;
    }
    return std::string(defaultValue);
}

} // namespace engine::prefs
