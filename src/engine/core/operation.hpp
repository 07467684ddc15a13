#pragma once
// Operations that buttons, animation events, delayed calls and tools invoke on a component by name.
#include <functional>
#include <string>
#include <variant>

namespace engine {

class Component;

// The optional argument of an operation call: none, an integer, a float or a string.
using OperationArgument = std::variant<std::monostate, int, float, std::string>;

using Operation = std::function<void(Component&, const OperationArgument&)>;

// The argument as a number; 0 when it carries none (or a string).
int argumentAsInt(const OperationArgument& argument);
float argumentAsFloat(const OperationArgument& argument);

} // namespace engine
