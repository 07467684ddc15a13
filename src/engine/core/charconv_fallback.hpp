#pragma once
// Floating-point from_chars and to_chars written over the C library (strtod, snprintf), for a standard
// library that lacks them (charconv.hpp picks these there). Same results as the standard's: see
// charconv.hpp.
#include <charconv>

namespace engine {

std::from_chars_result portableFromChars(const char* first, const char* last, float& value,
                                         std::chars_format format = std::chars_format::general);
std::from_chars_result portableFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format = std::chars_format::general);
std::to_chars_result portableToChars(char* first, char* last, float value);
std::to_chars_result portableToChars(char* first, char* last, double value);

} // namespace engine
