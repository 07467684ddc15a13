/*
 * Reads an operation argument as a number, trying the wanted type first and converting the other
 * numeric type otherwise.
 */
#include "engine/core/operation.hpp"

namespace engine {

int argumentAsInt(const OperationArgument& argument) {
    if (const int* value = std::get_if<int>(&argument)) {
        return *value;
    }
    if (const float* value = std::get_if<float>(&argument)) {
        // The fraction is dropped: 2.9 becomes 2 and -2.9 becomes -2.
        return static_cast<int>(*value);
    }
    return 0;
}

float argumentAsFloat(const OperationArgument& argument) {
    if (const float* value = std::get_if<float>(&argument)) {
        return *value;
    }
    if (const int* value = std::get_if<int>(&argument)) {
        return static_cast<float>(*value);
    }
    return 0.0f;
}

} // namespace engine
