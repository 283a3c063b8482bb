#pragma once

#include <cstdint>

namespace engine {

/// Identity of a live engine object; a slot plus the generation it was issued in, so an id that
/// outlives its object never matches a later one.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names an object

    /// True for an id that was issued to some object (alive or not).
    bool IsSet() const { return generation != 0; }
    bool operator==(const ObjectId&) const = default;
};

}  // namespace engine
