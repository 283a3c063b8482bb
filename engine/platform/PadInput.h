#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The buttons of a pad the game answers to, as the standard layouts name them: the four
/// face buttons, Start and Back (Select), and the d-pad.
enum class PadButton { A, B, X, Y, Start, Back, Up, Down, Left, Right };

/// Where a pad's buttons go down and up: the translator that makes them input, or a
/// synthetic pad that a scripted run presses.
class PadInput {
  public:
    virtual ~PadInput() = default;
    /// A button went down or came back up.
    virtual void SetButton(PadButton button, bool down) = 0;

    /// The button a script names in lower case (a, b, x, y, start, back, up, down, left,
    /// right); nothing for any other name.
    static std::optional<PadButton> ButtonNamed(std::string_view name);
};

}  // namespace engine
