#include "engine/core/charconv.hpp"

#include "engine/core/charconv_fallback.hpp"

namespace engine {
namespace {

// __cpp_lib_to_chars promises the floating-point overloads too.
template <class Real>
std::from_chars_result parseReal(const char* first, const char* last, Real& value, std::chars_format format) {
#ifdef __cpp_lib_to_chars
    return std::from_chars(first, last, value, format);
#else
    return portableFromChars(first, last, value, format);
#endif
}

template <class Real> std::to_chars_result writeReal(char* first, char* last, Real value) {
#ifdef __cpp_lib_to_chars
    return std::to_chars(first, last, value);
#else
    return portableToChars(first, last, value);
#endif
}

} // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return parseReal(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return parseReal(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return writeReal(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return writeReal(first, last, value);
}

} // namespace engine
