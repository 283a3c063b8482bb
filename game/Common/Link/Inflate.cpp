/*
 * Unpacks a raw DEFLATE stream held in memory, up to a size limit. Decoder's Run reads block after
 * block: Stored copies bytes, while Fixed and Dynamic build a literal and a distance code and pass
 * them to Codes, which appends to the same output. Failure travels in a shared string rather than
 * in return values alone: Fail records it, the loops stop once it is set, and Run then returns the
 * error without output. Bits gives 0 when the data has run out, so `error` has to be checked
 * before its result is acted on.
 */
#include "game/Common/Link/Inflate.h"

#include "game/Common/Link/DeflateFormat.h"

#include <array>
#include <cstdint>

namespace lockstep {

namespace {

using F = DeflateFormat;

/// A canonical Huffman code as counts per length and symbols in code order, decoded a bit
/// at a time: small, and obviously within its tables.
struct Code {
    std::array<uint16_t, F::MAX_BITS + 1> count{};
    // Sized for the largest alphabet, the fixed code's 288 literal and length symbols.
    std::array<uint16_t, F::FIXED_LITERAL_CODES> symbol{};
    /// Symbols that have a code; none only in a distance code of a block of literals.
    int used = 0;
};

// Serves one stream: Run moves the output away at the end. It holds only a view of the data, which
// must outlive it.
class Decoder {
  public:
    Decoder(std::string_view data, size_t maxBytes) : data(data), maxBytes(maxBytes) {}

    Inflate::Result Run() {
        bool last = false;
        while (!last && error.empty()) {
            last = Bits(1) == 1;
            const uint32_t type = Bits(2);
            // A header cut short reads as zeros, which would pass for a stored block.
            if (!error.empty()) break;
            if (type == 0) {
                Stored();
            } else if (type == 1) {
                Fixed();
            } else if (type == 2) {
                Dynamic();
            } else {
                Fail("a block of the reserved type 3");
            }
        }
        // The last block ends in the last byte: anything after it is not this stream's.
        if (error.empty() && position < data.size()) {
            Fail(std::to_string(data.size() - position) + " bytes after the last block");
        }
        if (!error.empty()) return {{}, error};
        return {std::move(out), {}};
    }

  private:
    void Fail(const std::string& rule) {
        // Keeps the first failure, as later ones may just follow from it. The position is that of
        // the next unread byte, one past the byte whose bits are being used.
        if (error.empty()) error = "at byte " + std::to_string(position) + ": " + rule;
    }

    /// The next `count` bits, first bit lowest; 0 and a failure once the data ends.
    uint32_t Bits(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (bitCount == 0) {
                if (position >= data.size()) {
                    Fail("the data ends inside a block");
                    return 0;
                }
                bitBuffer = static_cast<uint8_t>(data[position++]);
                bitCount = 8;
            }
            // With the byte 0x05, Bits(1) gives 1 and then Bits(2) gives 2, a last block with
            // dynamic codes.
            value |= static_cast<uint32_t>(bitBuffer & 1) << i;
            bitBuffer >>= 1;
            --bitCount;
        }
        return value;
    }

    bool Room(size_t more) {
        // Every append is checked here first, so the output stays within maxBytes and the
        // subtraction can't wrap, as a sum might.
        if (more <= maxBytes - out.size()) return true;
        Fail("the data holds more than " + std::to_string(maxBytes) + " bytes");
        return false;
    }

    void Stored() {
        bitCount = 0;  // the rest of the byte pads up to the lengths
        // The position does not pass the end of the data, so this difference can't wrap either.
        if (data.size() - position < 4) {
            Fail("the data ends inside a stored block's length");
            return;
        }
        auto byte = [this](size_t i) { return static_cast<uint8_t>(data[position + i]); };
        const uint32_t length = byte(0) | byte(1) << 8;
        const uint32_t complement = byte(2) | byte(3) << 8;
        if ((length ^ 0xFFFF) != complement) {
            Fail("a stored block's length and its complement disagree");
            return;
        }
        position += 4;
        if (data.size() - position < length) {
            Fail("the data ends inside a stored block");
            return;
        }
        if (!Room(length)) return;
        out.append(data.substr(position, length));
        position += length;
    }

    /// Builds a code from code lengths. A complete code only, except where `lone` allows the
    /// two incomplete forms encoders write: one code of one bit, or no code at all.
    bool Build(Code& code, const uint8_t* lengths, int n, bool lone, const char* what) {
        code.count.fill(0);
        for (int i = 0; i < n; ++i) ++code.count[lengths[i]];
        // A length of 0 means the symbol has no code.
        const int used = n - code.count[0];
        code.used = used;
        // The codes still free at each length: doubled for every further bit, less those taken.
        // Lengths 1, 2, 2 leave 1 and then 0, a complete code; three codes of length 1 leave -1,
        // more than fit.
        int left = 1;
        for (int len = 1; len <= F::MAX_BITS; ++len) {
            left = (left << 1) - code.count[len];
            if (left < 0) {
                Fail(std::string("an over-subscribed ") + what);
                return false;
            }
        }
        // Decode deals with what these forms leave open: it refuses any symbol from an empty code,
        // and the bit pattern that a lone code does not use.
        const bool allowed = lone && (used == 0 || (used == 1 && code.count[1] == 1));
        if (left > 0 && !allowed) {
            Fail(std::string("an incomplete ") + what);
            return false;
        }
        std::array<uint16_t, F::MAX_BITS + 2> offset{};
        // Finds where each length's symbols start, so that they end up sorted by length and then
        // by number, the order Decode counts in.
        for (int len = 1; len <= F::MAX_BITS; ++len)
            offset[len + 1] = offset[len] + code.count[len];
        for (int i = 0; i < n; ++i) {
            if (lengths[i] != 0) code.symbol[offset[lengths[i]]++] = static_cast<uint16_t>(i);
        }
        code.count[0] = 0;
        return true;
    }

    /// The next symbol of `code`; -1 and a failure for a bit pattern that is no code.
    int Decode(const Code& code, const char* what) {
        // A block of literals may come without a distance code; that is an error only once a match
        // asks for one.
        if (code.used == 0) {
            Fail(std::string("a ") + what + " in a block that has none");
            return -1;
        }
        // `first` is the first code of the current length and `index` the place of its symbol.
        // With lengths 2, 1, 3, 3 the bits 1, 1, 0 miss at lengths 1 and 2, then reach value 6
        // with first 6 and index 2, which gives symbol 2.
        int value = 0, first = 0, index = 0;
        for (int len = 1; len <= F::MAX_BITS; ++len) {
            // A Huffman code arrives highest bit first, so its bits are read singly and shifted
            // up.
            value |= static_cast<int>(Bits(1));
            if (!error.empty()) return -1;
            const int count = code.count[len];
            if (value - first < count) return code.symbol[index + value - first];
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        Fail(std::string("bits that are no ") + what);
        return -1;
    }

    void Codes(const Code& literals, const Code& distances) {
        while (error.empty()) {
            const int symbol = Decode(literals, "literal or length code");
            // The end of the block and a failure both return here; Run tells them apart by
            // `error`.
            if (symbol < 0 || symbol == F::END_OF_BLOCK) return;
            if (symbol < F::END_OF_BLOCK) {
                if (!Room(1)) return;
                out.push_back(static_cast<char>(symbol));
                continue;
            }
            const int lengthCode = symbol - F::END_OF_BLOCK - 1;
            // The fixed code can yield 286 and 287, for which the length tables have no entry.
            if (symbol >= F::LITERAL_CODES) {
                Fail("the unused length code " + std::to_string(symbol));
                return;
            }
            // If the data ends in these extra bits, the Decode that follows finds `error` set and
            // returns -1.
            const size_t length = F::LENGTH_BASE[lengthCode] + Bits(F::LENGTH_EXTRA[lengthCode]);
            const int distanceCode = Decode(distances, "distance code");
            if (distanceCode < 0) return;
            // Codes 30 and 31 exist in the fixed code but have no entry in the distance tables.
            if (distanceCode >= F::DISTANCE_CODES) {
                Fail("the unused distance code " + std::to_string(distanceCode));
                return;
            }
            const size_t distance =
                F::DISTANCE_BASE[distanceCode] + Bits(F::DISTANCE_EXTRA[distanceCode]);
            if (!error.empty()) return;
            // The copy would otherwise read from before the start of the output. The whole output
            // is kept, so distances may reach into earlier blocks.
            if (distance > out.size()) {
                Fail("a distance of " + std::to_string(distance) + " back from byte " +
                     std::to_string(out.size()) + " of the output");
                return;
            }
            if (!Room(length)) return;
            // Byte by byte: a copy may overlap what it writes.
            for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
    }

    void Fixed() {
        std::array<uint8_t, F::FIXED_LITERAL_CODES + F::FIXED_DISTANCE_CODES> lengths{};
        for (int i = 0; i < F::FIXED_LITERAL_CODES; ++i) {
            lengths[i] = F::FixedLiteralLength(i);
        }
        // All 32 codes take part: 30 codes of 5 bits would be incomplete, and Build would refuse
        // them.
        for (int i = 0; i < F::FIXED_DISTANCE_CODES; ++i)
            lengths[F::FIXED_LITERAL_CODES + i] = F::FIXED_DISTANCE_BITS;
        Code literals, distances;
        // The results need no check, as both codes are constant and complete: 24 codes of 7 bits,
        // 152 of 8 and 112 of 9 exactly fill the literal code.
        Build(literals, lengths.data(), F::FIXED_LITERAL_CODES, false, "literal code");
        Build(distances, lengths.data() + F::FIXED_LITERAL_CODES, F::FIXED_DISTANCE_CODES, false,
              "distance code");
        Codes(literals, distances);
    }

    void Dynamic() {
        const int literalCount = static_cast<int>(Bits(5)) + 257;
        const int distanceCount = static_cast<int>(Bits(5)) + 1;
        const int codeLengthCount = static_cast<int>(Bits(4)) + 4;
        if (!error.empty()) return;
        // The 5-bit fields can reach 288 and 32, more than the length array below has room for.
        if (literalCount > F::LITERAL_CODES || distanceCount > F::DISTANCE_CODES) {
            Fail("a block with " + std::to_string(literalCount) + " literal and " +
                 std::to_string(distanceCount) + " distance codes, more than there are");
            return;
        }
        std::array<uint8_t, 19> codeLengthLengths{};
        for (int i = 0; i < codeLengthCount; ++i) {
            // Lengths that are not sent stay 0, meaning no code.
            codeLengthLengths[F::CODE_LENGTH_ORDER[i]] = static_cast<uint8_t>(Bits(3));
        }
        Code codeLengths;
        if (!error.empty() ||
            !Build(codeLengths, codeLengthLengths.data(), 19, false, "code-length code")) {
            return;
        }
        // Literal and distance lengths fill one array, because a repeat may run from the first
        // list into the second.
        std::array<uint8_t, F::LITERAL_CODES + F::DISTANCE_CODES> lengths{};
        const int total = literalCount + distanceCount;
        for (int i = 0; i < total && error.empty();) {
            const int symbol = Decode(codeLengths, "code-length code");
            if (symbol < 0) return;
            if (symbol < 16) {
                lengths[i++] = static_cast<uint8_t>(symbol);
                continue;
            }
            uint8_t repeated = 0;
            int times = 0;
            if (symbol == 16) {
                if (i == 0) {
                    Fail("a repeat of the previous code length before the first");
                    return;
                }
                repeated = lengths[i - 1];
                // Extra bits of 3 make six copies, the most that one symbol 16 can give.
                times = 3 + static_cast<int>(Bits(2));
            } else if (symbol == 17) {
                times = 3 + static_cast<int>(Bits(3));
            } else {
                times = 11 + static_cast<int>(Bits(7));
            }
            // Checked before anything is written, which keeps `i` within the array.
            if (i + times > total) {
                Fail("code lengths repeated past the last code");
                return;
            }
            for (int k = 0; k < times; ++k) lengths[i++] = repeated;
        }
        if (!error.empty()) return;
        // Without this code a block could stop only by failing. The index is within the literal
        // lengths, as there are at least 257.
        if (lengths[F::END_OF_BLOCK] == 0) {
            Fail("a block whose code has no end of block");
            return;
        }
        Code literals, distances;
        if (!Build(literals, lengths.data(), literalCount, true, "literal code") ||
            !Build(distances, lengths.data() + literalCount, distanceCount, true,
                   "distance code")) {
            return;
        }
        Codes(literals, distances);
    }

    std::string_view data;
    size_t maxBytes;
    // The next unread byte; it does not go past the end of the data.
    size_t position = 0;
    // What is left of the last byte read, next bit lowest; bitCount says how many bits are still
    // to come.
    uint8_t bitBuffer = 0;
    int bitCount = 0;
    std::string out;
    std::string error;
};

}  // namespace

Inflate::Result Inflate::Decompress(std::string_view data, size_t maxBytes) {
    // Empty data is an error, since not even a block header can be read from it.
    return Decoder(data, maxBytes).Run();
}

}  // namespace lockstep
