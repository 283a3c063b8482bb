#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Text from outside (file names, names read from files, stored strings) made fit for one line
/// of a terminal, a log or a JSON document, whatever bytes it holds.
class Utf8 {
  public:
    Utf8() = delete;

    /// No cut: the whole text is kept.
    static constexpr size_t NO_LIMIT = std::string::npos;

    /// The text as valid UTF-8 on one line: control characters (also DEL, the C1 controls and
    /// the Unicode line separators, which terminals and editors act on) as \n, \r, \t or
    /// \uXXXX, each byte outside a valid UTF-8 sequence as U+FFFD, and everything after the
    /// first `maxCodePoints` characters replaced by "…".
    static std::string Printable(std::string_view text, size_t maxCodePoints = NO_LIMIT);
    /// The same as a JSON string literal: in double quotes, with `"` and `\` escaped too.
    static std::string Quote(std::string_view text, size_t maxCodePoints = NO_LIMIT);
};

}  // namespace engine
