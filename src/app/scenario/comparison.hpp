#pragma once
// How scripts compare a value found by a path with a literal: numbers with every operator (floats equal
// within kFloatTolerance), bools, strings and vectors with == and != only, references with `none`
// (empty) or with a string (the name of the object they name).
#include "app/scenario/script.hpp"
#include "engine/core/fields.hpp"

#include <optional>
#include <string>

namespace scenario {

// Two floats a and b are equal when |a - b| <= kFloatTolerance * max(1, |a|, |b|).
inline constexpr float kFloatTolerance = 1e-4f;

bool floatsEqual(float a, float b);

// Whether `actual op expected` holds; nullopt with `error` set when the two cannot be compared that way.
std::optional<bool> compareValues(const engine::FieldValue& actual, CompareOp op,
                                  const engine::FieldValue& expected, std::string& error);

} // namespace scenario
