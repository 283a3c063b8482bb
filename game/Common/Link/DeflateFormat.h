#pragma once

#include <array>
#include <cstdint>

namespace lockstep {

/// The constants of the DEFLATE format (RFC 1951) that its encoder and its decoder share.
class DeflateFormat {
  public:
    DeflateFormat() = delete;

    static constexpr int MAX_BITS = 15;
    static constexpr int MAX_CODE_LENGTH_BITS = 7;
    static constexpr int END_OF_BLOCK = 256;
    /// Literal and length codes a block may use; the fixed code has two more that none may.
    static constexpr int LITERAL_CODES = 286;
    static constexpr int FIXED_LITERAL_CODES = 288;
    static constexpr int DISTANCE_CODES = 30;
    static constexpr int FIXED_DISTANCE_CODES = 32;
    static constexpr int FIXED_DISTANCE_BITS = 5;
    static constexpr int CODE_LENGTH_CODES = 19;
    static constexpr int MIN_MATCH = 3;
    static constexpr int MAX_MATCH = 258;
    /// The most bytes one stored block holds.
    static constexpr uint32_t MAX_STORED = 65535;

    /// Per length code (symbol 257 + i): the shortest length and the extra bits after it.
    static constexpr std::array<uint16_t, 29> LENGTH_BASE = {
        3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<uint8_t, 29> LENGTH_EXTRA = {
        0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    /// Per distance code: the shortest distance and the extra bits after it.
    static constexpr std::array<uint16_t, 30> DISTANCE_BASE = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<uint8_t, 30> DISTANCE_EXTRA = {
        0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    /// The order in which a dynamic block gives the lengths of its code-length code.
    static constexpr std::array<uint8_t, 19> CODE_LENGTH_ORDER = {
        16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

    /// The fixed code's length for a literal or length symbol.
    static constexpr uint8_t FixedLiteralLength(int symbol) {
        return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
};

}  // namespace lockstep
