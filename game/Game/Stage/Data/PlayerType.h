#pragma once

namespace lockstep {

/// One of the two player identities (and, through the stage colours, its colour).
enum class PlayerType : int { First = 0, Second = 1 };

/// The other identity.
constexpr PlayerType Other(PlayerType type) {
    return type == PlayerType::First ? PlayerType::Second : PlayerType::First;
}

}  // namespace lockstep
