#pragma once

#include <memory>

namespace lockstep {

class NumberImageHolder;

/// The ten digit pictures of the stage buttons: white rounded strokes on clear, tinted by the
/// images that show them. Drawn here in code so the game ships no image files.
class DigitSprites {
  public:
    DigitSprites() = delete;

    /// Width over height of every digit picture.
    static constexpr float ASPECT = 0.6f;

    /// Adds the digits to the current runtime's sprite library (again on each call is fine)
    /// and returns the holder that names them. The pictures are drawn once per process and
    /// shared; a library that already holds them is left as it is.
    static std::shared_ptr<const NumberImageHolder> Register();
};

}  // namespace lockstep
