/*
 * Turns bytes into unpadded base64url text and back. Both directions pass their input through a
 * small bit buffer, highest bits first, and share one alphabet, which the decoder reads through a
 * reverse table built at compile time.
 */
#include "game/Common/Link/Base64Url.h"

#include <array>
#include <cstdint>

#include "engine/core/Utf8.h"

namespace lockstep {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int8_t, 256> Values() {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    return values;
}

constexpr std::array<int8_t, 256> VALUES = Values();

}  // namespace

std::string Base64Url::Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : bytes) {
        buffer = buffer << 8 | static_cast<uint8_t>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            // Bits already sent stay in the buffer until they shift out of the top; the mask drops
            // them here.
            text.push_back(ALPHABET[(buffer >> bits) & 63]);
        }
    }
    // Two or four bits are left over and get zeros below them: the byte 0xFF gives 63 and then 48,
    // "_w".
    if (bits > 0) text.push_back(ALPHABET[(buffer << (6 - bits)) & 63]);
    return text;
}

std::optional<std::string> Base64Url::Decode(std::string_view text, std::string& error) {
    // One character past a group of four holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1) {
        error = std::to_string(text.size()) + " characters, which no bytes encode to";
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int value = VALUES[static_cast<uint8_t>(text[i])];
        if (value < 0) {
            error = "character " + std::to_string(i + 1) + " (" +
                    engine::Utf8::Quote(text.substr(i, 1)) + ") is not base64url";
            return std::nullopt;
        }
        buffer = (buffer << 6 | static_cast<uint32_t>(value)) & 0xFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // The bits left over are the encoder's zero padding: "_w" gives 0xFF, while "_x" has a stray
    // bit and is refused.
    if ((buffer & ((1u << bits) - 1)) != 0) {
        error = "the last character carries bits beyond the data";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace lockstep
