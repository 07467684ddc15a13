#pragma once
// std::from_chars and std::to_chars for every number type the game reads and writes, in the "C"
// locale: parsing consumes the longest number at `first` and never skips spaces or accepts "+" or "0x";
// writing gives the shortest text that reads back as the same value, fixed or scientific, whichever is
// shorter. Where the standard library lacks the floating-point ones (Emscripten's libc++), those of
// charconv_fallback.hpp stand in, with the same results.
#include <charconv>
#include <type_traits>

namespace engine {

std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);

template <class Integer, class = std::enable_if_t<std::is_integral_v<Integer>>>
std::from_chars_result fromChars(const char* first, const char* last, Integer& value, int base = 10) {
    return std::from_chars(first, last, value, base);
}
template <class Integer, class = std::enable_if_t<std::is_integral_v<Integer>>>
std::to_chars_result toChars(char* first, char* last, Integer value) {
    return std::to_chars(first, last, value);
}

} // namespace engine
