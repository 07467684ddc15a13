#pragma once
// Floating-point from_chars and to_chars written over the C library (strtod, snprintf), for a standard
// library that lacks them (charconv.hpp picks these there), with the standard's results. Real is float
// or double.
#include <charconv>

namespace engine {

template <class Real>
std::from_chars_result portableFromChars(const char* first, const char* last, Real& value,
                                         std::chars_format format = std::chars_format::general);

template <class Real> std::to_chars_result portableToChars(char* first, char* last, Real value);

} // namespace engine
