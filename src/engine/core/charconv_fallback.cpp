#include "engine/core/charconv_fallback.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* first, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if ((first[i] | 0x20) != word[i]) {
            return false;
        }
    }
    return true;
}

// The end of the longest number at `first` that from_chars would take, or `first` when none is there.
const char* numberEnd(const char* first, const char* last, std::chars_format format) {
    const char* at = first;
    if (at != last && *at == '-') {
        ++at;
    }
    if (startsWithWord(at, last, "infinity")) {
        return at + 8;
    }
    if (startsWithWord(at, last, "inf") || startsWithWord(at, last, "nan")) {
        return at + 3;
    }
    const char* digits = at;
    while (at != last && isDigit(*at)) {
        ++at;
    }
    bool anyDigit = at != digits;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && isDigit(*at)) {
            ++at;
        }
        anyDigit = anyDigit || at != fraction;
    }
    if (!anyDigit) {
        return first;
    }
    if (format != std::chars_format::fixed && at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && isDigit(*exponent)) {
            at = exponent;
            while (at != last && isDigit(*at)) {
                ++at;
            }
        }
    }
    return at;
}

template <class Real>
std::from_chars_result parseReal(const char* first, const char* last, Real& value, std::chars_format format) {
    const char* end = numberEnd(first, last, format);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, end);
    errno = 0;
    const Real parsed = std::is_same_v<Real, float> ? std::strtof(text.c_str(), nullptr)
                                                    : static_cast<Real>(std::strtod(text.c_str(), nullptr));
    if (errno == ERANGE) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

template <class Real> bool readsBack(const char* text, Real value) {
    if constexpr (std::is_same_v<Real, float>) {
        return std::strtof(text, nullptr) == value;
    } else {
        return std::strtod(text, nullptr) == value;
    }
}

// The shortest digits that read back as `value` (finite, non-zero, positive), in the style of to_chars:
// fixed or scientific, whichever is shorter, fixed on a tie.
template <class Real> std::string shortestText(Real value) {
    constexpr int maximumDigits = std::is_same_v<Real, float> ? 9 : 17;
    char scientific[64];
    for (int digits = 1; digits <= maximumDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (readsBack(scientific, value)) {
            break;
        }
    }
    const char* exponentAt = std::strchr(scientific, 'e');
    const int exponent = std::atoi(exponentAt + 1);
    std::string mantissa;
    for (const char* c = scientific; c != exponentAt; ++c) {
        if (*c != '.') {
            mantissa += *c;
        }
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    std::string science = mantissa.substr(0, 1);
    if (mantissa.size() > 1) {
        science += "." + mantissa.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    science += exponentText;

    std::string fixed;
    if (exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (static_cast<std::size_t>(exponent) + 1 >= mantissa.size()) {
        // A whole number is written with all its digits, as %f would, not padded with zeros.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        fixed = whole;
    } else {
        fixed = mantissa.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                mantissa.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return fixed.size() <= science.size() ? fixed : science;
}

template <class Real> std::to_chars_result writeReal(char* first, char* last, Real value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        text = (value < 0 ? "-" : "") + shortestText(std::fabs(value));
    }
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

} // namespace

template <class Real>
std::from_chars_result portableFromChars(const char* first, const char* last, Real& value,
                                         std::chars_format format) {
    return parseReal(first, last, value, format);
}

template <class Real> std::to_chars_result portableToChars(char* first, char* last, Real value) {
    return writeReal(first, last, value);
}

template std::from_chars_result portableFromChars<float>(const char*, const char*, float&, std::chars_format);
template std::from_chars_result portableFromChars<double>(const char*, const char*, double&,
                                                          std::chars_format);
template std::to_chars_result portableToChars<float>(char*, char*, float);
template std::to_chars_result portableToChars<double>(char*, char*, double);

} // namespace engine
