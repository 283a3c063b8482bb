#pragma once

namespace engine {

/// Hexadecimal digits of text formats (colours, escapes).
class Hex {
  public:
    Hex() = delete;

    /// The value of one digit, either case, or -1.
    static constexpr int Digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    /// The byte two digits spell, or -1 if either is not a digit.
    static constexpr int Byte(char high, char low) {
        const int h = Digit(high);
        const int l = Digit(low);
        return h < 0 || l < 0 ? -1 : h * 16 + l;
    }
};

}  // namespace engine
