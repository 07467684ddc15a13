#include "engine/core/charconv.hpp"

#include "engine/core/charconv_fallback.hpp"

namespace engine {

#ifdef __cpp_lib_to_chars

std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return portableFromChars(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return portableFromChars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return portableToChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return portableToChars(first, last, value);
}

#endif

} // namespace engine
