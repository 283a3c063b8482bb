/*
 * Turns arbitrary bytes into a single line of valid UTF-8. Escape walks the text sequence by
 * sequence: SequenceLength validates, Decode yields the code point, and its value decides between
 * copying and escaping.
 */
#include "engine/core/Utf8.h"

#include <cstdio>

namespace engine {

namespace {

constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
constexpr const char* ELLIPSIS = "\xE2\x80\xA6";     // U+2026

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence starting at `at`, or 0 when that byte begins none
// (stray continuation, overlong form, surrogate, beyond U+10FFFF or cut short).
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const size_t left = text.size() - at;
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80;  // the range allowed for the second byte
    unsigned char high = 0xBF;
    // Leads C0 and C1 could only begin overlong forms, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a smaller second byte would be overlong; after ED a larger one would encode a
        // surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first so that byte(1) is never read past the end.
    if (left < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
    }
    return length;
}

char32_t Decode(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead;
    // Masks off the length bits of the lead. For E2 80 A6 the mask is 0F, giving 2, then 0x80,
    // then 0x2026.
    char32_t cp = lead & (0xFF >> (sequence.size() + 1));
    for (size_t i = 1; i < sequence.size(); ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    }
    return cp;
}

bool NeedsEscape(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

std::string Escape(std::string_view text, size_t maxCodePoints, bool json) {
    std::string out;
    out.reserve(text.size() < 256 ? text.size() : 256);
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        // Tested only while text remains, so a text of exactly the limit gets no ellipsis; with a
        // limit of 3, "abcd" becomes "abc…".
        if (count == maxCodePoints) {
            out += ELLIPSIS;
            break;
        }
        const size_t length = SequenceLength(text, at);
        if (length == 0) {
            out += REPLACEMENT;
            // Skips one byte only, so a valid sequence right after a broken lead survives. The
            // replacement still counts as a character.
            ++at;
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        at += length;
        const char32_t cp = Decode(sequence);
        if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (NeedsEscape(cp)) {
            // Escaped code points reach at most 0x2029, so six characters and the terminator fit.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(cp));
            out += escaped;
        } else if (json && (cp == '"' || cp == '\\')) {
            out += '\\';
            out += static_cast<char>(cp);
        } else {
            out += sequence;
        }
    }
    return out;
}

}  // namespace

std::string Utf8::Printable(std::string_view text, size_t maxCodePoints) {
    return Escape(text, maxCodePoints, false);
}

std::string Utf8::Quote(std::string_view text, size_t maxCodePoints) {
    return '"' + Escape(text, maxCodePoints, true) + '"';
}

}  // namespace engine
