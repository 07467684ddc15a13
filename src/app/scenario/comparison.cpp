/*
 * Compares a field's actual value with an expected one under a comparison operator. Pairs of
 * numbers are handled in compareValues() itself and can be ordered; everything else goes to
 * equality(), which supports equal and not equal. An empty optional means the two cannot be
 * compared, which is kept apart from false, and compareValues() then puts the reason in `error`.
 */
#include "app/scenario/comparison.hpp"

#include "engine/core/game_object.hpp"

#include <algorithm>
#include <cmath>

namespace scenario {
namespace {

using engine::FieldValue;
using Kind = FieldValue::Kind;

// A double holds every int exactly, so large whole numbers keep their last digits.
std::optional<double> numberOf(const FieldValue& value) {
    if (const int* whole = value.get<int>()) {
        return *whole;
    }
    if (const float* real = value.get<float>()) {
        return *real;
    }
    return std::nullopt;
}

bool isVector(Kind kind) {
    return kind == Kind::Vec2 || kind == Kind::Vec3 || kind == Kind::Vec4;
}

template <int N> bool vectorsEqual(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    for (int i = 0; i < N; ++i) {
        if (!floatsEqual(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<bool> equality(const FieldValue& actual, const FieldValue& expected) {
    const Kind kind = actual.kind();
    if (expected.kind() == Kind::None) {
        // An expected "none" matches an empty value or a reference that leads to no object. Other
        // kinds cannot be none, so asking is an error rather than false.
        if (kind == Kind::None || actual.isReference()) {
            return !engine::referencedObject(actual);
        }
        return std::nullopt;
    }
    // References are matched by object name. One that leads to no object equals no name, so "not
    // equal" holds for it.
    if (actual.isReference() && expected.kind() == Kind::String) {
        const engine::GameObject* object = engine::referencedObject(actual);
        return object && object->name() == *expected.get<std::string>();
    }
    if (kind != expected.kind()) {
        return std::nullopt;
    }
    switch (kind) {
    case Kind::Bool:
        return *actual.get<bool>() == *expected.get<bool>();
    case Kind::String:
        return *actual.get<std::string>() == *expected.get<std::string>();
    case Kind::Vec2:
        return vectorsEqual(*actual.get<glm::vec2>(), *expected.get<glm::vec2>());
    case Kind::Vec3:
        return vectorsEqual(*actual.get<glm::vec3>(), *expected.get<glm::vec3>());
    case Kind::Vec4:
        return vectorsEqual(*actual.get<glm::vec4>(), *expected.get<glm::vec4>());
    default:
        return std::nullopt;
    }
}

} // namespace

bool floatsEqual(float a, float b) {
    // The tolerance grows with the larger magnitude but not below 1: for 200 and 100 the scale is
    // 200, for 0.2 and 0.1 it is 1.
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= kFloatTolerance * scale;
}

std::optional<bool> compareValues(const FieldValue& actual, CompareOp op, const FieldValue& expected,
                                  std::string& error) {
    const std::optional<double> a = numberOf(actual);
    const std::optional<double> b = numberOf(expected);
    if (a && b) {
        const bool bothWhole = actual.kind() == Kind::Int && expected.kind() == Kind::Int;
        // Two ints must match exactly; once a float is involved, both sides are compared as floats
        // within the tolerance.
        const bool equal = bothWhole ? *a == *b : floatsEqual(static_cast<float>(*a), static_cast<float>(*b));
        switch (op) {
        case CompareOp::Equal:
            return equal;
        case CompareOp::NotEqual:
            return !equal;
        case CompareOp::Less:
            // Values equal within the tolerance are neither less nor greater, so the ordering
            // operators agree with Equal.
            return *a < *b && !equal;
        case CompareOp::LessEqual:
            return *a < *b || equal;
        case CompareOp::Greater:
            return *a > *b && !equal;
        case CompareOp::GreaterEqual:
            return *a > *b || equal;
        }
    }
    if (op != CompareOp::Equal && op != CompareOp::NotEqual) {
        error = "only numbers can be ordered; " + std::string(compareOpText(op)) + " cannot compare " +
                kindPhrase(actual.kind()) + " with " + engine::fieldValueText(expected);
        return std::nullopt;
    }
    const std::optional<bool> equal = equality(actual, expected);
    if (!equal) {
        // Vectors of the same size do compare, so two vectors arriving here must differ in size.
        const bool vectors = isVector(actual.kind()) && isVector(expected.kind());
        error = "cannot compare " + kindPhrase(actual.kind()) + " with " + engine::fieldValueText(expected) +
                (vectors ? " (vectors of different sizes)" : "");
        return std::nullopt;
    }
    // Negated only once the values proved comparable, so mismatched kinds do not pass as "not
    // equal".
    return op == CompareOp::Equal ? *equal : !*equal;
}

} // namespace scenario
