#include "engine/effects/outline.hpp"

namespace engine {

bool Outline::shows() const {
    return highlighted && isActiveAndEnabled();
}

} // namespace engine
