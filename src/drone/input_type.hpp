#pragma once
// Which axis, and which direction of it, an on-screen hold button drives. Stored as a 32-bit integer.
#include <cstdint>

enum class InputType : std::int32_t {
    PitchPositive = 0,
    PitchNegative = 1,
    RollPositive = 2,
    RollNegative = 3,
    YawPositive = 4,
    YawNegative = 5,
    ThrottlePositive = 6,
    ThrottleNegative = 7,
};
