#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lockstep {

/// Base64 with the URL- and file-safe alphabet (RFC 4648, section 5) and no padding: bytes
/// written this way go into an address unescaped.
class Base64Url {
  public:
    Base64Url() = delete;

    /// Four characters for every three bytes, two or three for the last one or two.
    static std::string Encode(std::string_view bytes);
    /// The bytes, or nothing with `error` naming the character and the rule. Only the form
    /// Encode writes is read: no padding, no white space, no stray bits in the last character.
    static std::optional<std::string> Decode(std::string_view text, std::string& error);
};

}  // namespace lockstep
