#pragma once
// Marks an object as a possible offender of a mission. The scanner reads the kind from the object whose
// collider entered it, never from a parent or a child, so the marker sits next to that collider.
#include "engine/core/component.hpp"

#include <cstdint>

// The kind of offender; a kind's value is its mission index plus one.
enum class ScannableItemType : std::int32_t {
    none = 0,
    wrongParked = 1,
    trafficSignal = 2,
    garbage = 3,
    fakePlate = 4,
    thiefCar = 5,
};

// The mission index (0 wrong parking .. 4 thief chase) of a kind; -1 for none.
constexpr int missionIndexOf(ScannableItemType type) {
    return static_cast<int>(type) - 1;
}

class ScannableItem : public engine::Component {
public:
    ScannableItemType scannableItemType = ScannableItemType::none; // authored; the fake-plate car rewrites it

    static void describe(engine::ClassBuilder& c) {
        c.field("scannableItemType", &ScannableItem::scannableItemType);
    }
};
