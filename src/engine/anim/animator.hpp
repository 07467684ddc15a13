#pragma once
// Named boolean parameters of an animated character ("walking", "sitting", "injured"). Game code sets
// them; the character's content reads them every frame to choose and drive its procedural pose.
// Parameters are declared by the content that reads them; using an undeclared name logs a warning.
#include "engine/core/component.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    // Declares a parameter (again: resets its value).
    void addBool(std::string name, bool initial = false);
    bool hasParameter(std::string_view name) const;

    // Unknown name: a warning, nothing set.
    void setBool(std::string_view name, bool value);
    // Unknown name: a warning and false.
    bool getBool(std::string_view name) const;

private:
    std::vector<std::pair<std::string, bool>> bools_;
};

} // namespace engine
