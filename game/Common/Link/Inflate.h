#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lockstep {

/// Raw DEFLATE (RFC 1951) decoding of data from outside, strictly: every stream that breaks a
/// rule of the format (a reserved block type, a stored length and its complement that disagree,
/// an over-subscribed or incomplete code, a code that is not in the table, a distance before
/// the start, data cut short or bytes after the last block) is refused with one line, and the
/// output never grows past the bound given.
class Inflate {
  public:
    Inflate() = delete;

    /// The bytes, or why there are none.
    struct Result {
        std::string bytes;
        /// Empty when the stream was accepted; else one line naming the byte and the rule.
        std::string error;

        bool ok() const { return error.empty(); }
    };

    /// Never reads outside `data`, never holds more than `maxBytes` of output, never throws.
    static Result Decompress(std::string_view data, size_t maxBytes);
};

}  // namespace lockstep
