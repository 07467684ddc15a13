#pragma once
// A typed preference value and the conversions used when a key is read as another type.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::prefs {

// The type a value was stored with. Tools use it to tell an integer key from a float key.
enum class ValueType { Int, Float, String };

// One stored value: a 32-bit integer, a float or a UTF-8 string.
using Value = std::variant<int, float, std::string>;

// Every key of a store with its value.
using Values = std::map<std::string, Value, std::less<>>;

ValueType typeOf(const Value& value);

// Integers read as floats become the nearest float (exact up to 2^24).
// Floats read as integers round to the nearest integer, halves away from zero, clamped to the int range.
// Strings read as numbers, and numbers read as strings, give the default.
int toInt(const Value& value, int defaultValue);
float toFloat(const Value& value, float defaultValue);
std::string toString(const Value& value, std::string_view defaultValue);

} // namespace engine::prefs
