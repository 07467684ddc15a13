// The floating-point from_chars and to_chars written over the C library agree with the standard
// library's, where it has them.
#include "engine/core/charconv_fallback.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

// The expected result is not stored, because the standard library supplies it when the test runs.
struct ParseCase {
    std::string_view text;
    std::chars_format format;
};

// clang-format off
const ParseCase kParseCases[] = {
    {"1", std::chars_format::general},
    {"-2.5", std::chars_format::general},
    {"1e3", std::chars_format::general},
    {"1E-3x", std::chars_format::general},
    {"1e", std::chars_format::general},         // the exponent needs digits: the number ends at "e"
    {"1e+", std::chars_format::general},
    {"1ex", std::chars_format::general},
    {"2e+y", std::chars_format::general},
    {".5", std::chars_format::general},
    {"5.", std::chars_format::general},
    {".", std::chars_format::general},          // no digit at all
    {"-", std::chars_format::general},
    {"+1", std::chars_format::general},         // from_chars takes no plus sign
    {" 1", std::chars_format::general},         // nor leading space
    {"0x10", std::chars_format::general},       // nor a hexadecimal prefix: "0", then "x"
    {"inf", std::chars_format::general},
    {"-Infinity", std::chars_format::general},
    {"nan", std::chars_format::general},
    {"infinit", std::chars_format::general},    // "inf", then "init"
    {"1e400", std::chars_format::general},      // too large for a double
    {"abc", std::chars_format::general},
    {"", std::chars_format::general},
    {"3.14159265358979323846", std::chars_format::general},
    {"0.1", std::chars_format::general},
    {"123456789012345678901234567890", std::chars_format::general},
    {"1.5e-3", std::chars_format::fixed},       // fixed stops before the exponent
    {"12.25m", std::chars_format::fixed},
    {"-0", std::chars_format::general},
};
// clang-format on

template <class Real> void expectSameParse(const ParseCase& parse) {
    const char* first = parse.text.data();
    const char* last = first + parse.text.size();
    // Both start from the same value, which no row parses to. A parser that reports success
    // without writing its result would therefore leave 7 behind and fail the comparison.
    Real expected = Real(7);
    Real actual = Real(7);
    const std::from_chars_result want = std::from_chars(first, last, expected, parse.format);
    const std::from_chars_result got = engine::portableFromChars(first, last, actual, parse.format);
    EXPECT_EQ(got.ec, want.ec) << '"' << parse.text << '"';
    // Compared as offsets from the start. The end pointer matters as much as the value: "1E-3x"
    // stops after 4 characters, "1e" after 1, and "1.5e-3" in fixed format after 3.
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << parse.text << '"';
    // After an error there is no parsed number to compare, so only the error code and the end
    // pointer count.
    if (want.ec == std::errc()) {
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << '"' << parse.text << '"';
        } else {
            EXPECT_EQ(actual, expected) << '"' << parse.text << '"';
            // -0.0 == 0.0 holds, so the comparison above would miss a lost sign in the "-0" row.
            EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << parse.text << '"';
        }
    }
}

TEST(Charconv, ParsesDoublesAsTheStandardLibraryDoes) {
    for (const ParseCase& parse : kParseCases) {
        expectSameParse<double>(parse);
    }
}

TEST(Charconv, ParsesFloatsAsTheStandardLibraryDoes) {
    for (const ParseCase& parse : kParseCases) {
        // Float gets its own pass because the text has to round to the nearest float, and the
        // limits of the type differ from those of double.
        expectSameParse<float>(parse);
    }
}

// With no format given, to_chars writes the shortest text that reads back as the same value and
// picks fixed or scientific by length: 100.0 becomes "100", but 1e7 becomes "1e+07". A double
// needs at most 24 characters this way, so 64 leave ample room.
template <class Real> std::string standardText(Real value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class Real> std::string portableText(Real value) {
    char buffer[64];
    const std::to_chars_result result = engine::portableToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    // to_chars adds no terminating zero, so the end has to come from the returned pointer.
    return std::string(buffer, result.ptr);
}

TEST(Charconv, WritesChosenValuesAsTheStandardLibraryDoes) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // clang-format off
    const double values[] = {0.0, -0.0, 1.0, 100.0, 1e7, 1e21, 123456789.0, 0.1, 0.0001, 1e-5, 1e-7, 2.5, -2.5,
                             1.5e300, 5e-324, 1e16, 12345.0, 0.3333, 1.0 / 3, 1e22, 9e15, kLargest, kInfinity,
                             -kInfinity};
    // clang-format on
    for (const double value : values) {
        EXPECT_EQ(portableText(value), standardText(value)) << value;
        // The same number can need fewer digits as a float: a third is 0.33333334 there but
        // 0.3333333333333333 as a double.
        const auto single = static_cast<float>(value);
        EXPECT_EQ(portableText(single), standardText(single)) << single;
    }
    // Compared with a literal, so the spelling of NaN is fixed here whatever the standard library
    // writes.
    EXPECT_EQ(portableText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Random bit patterns cover every exponent, subnormals included.
TEST(Charconv, WritesRandomValuesAsTheStandardLibraryDoes) {
    // The fixed seed makes each run test the same values, as the standard defines this generator's
    // sequence exactly.
    std::mt19937_64 random(26);
    for (int n = 0; n < 10000; ++n) {
        const std::uint64_t bits = random();
        // The float takes the low 32 bits of the same draw whose 64 bits make the double below.
        const auto single = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Patterns with all exponent bits set are infinities or NaNs and are skipped, about 1 in
        // 256 for float and 1 in 2048 for double.
        if (std::isfinite(single)) {
            // ASSERT ends the test at the first mismatch instead of flooding the log, and printing
            // the raw bits allows the exact value to be rebuilt.
            ASSERT_EQ(portableText(single), standardText(single)) << std::bit_cast<std::uint32_t>(single);
        }
        const auto wide = std::bit_cast<double>(bits);
        if (std::isfinite(wide)) {
            ASSERT_EQ(portableText(wide), standardText(wide)) << bits;
        }
    }
}

// The shortest text, "0.125", takes 5 characters and only 3 fit, so the call must report an error
// and not a truncated number.
TEST(Charconv, ReportsATooSmallBuffer) {
    char buffer[3];
    const std::to_chars_result result = engine::portableToChars(buffer, buffer + sizeof buffer, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

} // namespace
