#pragma once

#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

namespace engine {

/// The store file's bytes: a JSON document the game writes, and reading both that and the line
/// format of earlier versions so no saved progress is lost.
///
/// The document is {"format": NAME, "version": 2, "entries": [ENTRY, …]}, one entry per key in
/// key order, each with a key and a typed value:
///   {"key": "volume", "int": 3}   {"key": "look", "float": 1.5}   {"key": "name", "string": "Ann"}
/// JSON holds neither non-finite numbers nor text that is not UTF-8, and the store holds both,
/// so a float that is infinite or NaN is written as its exact bits, "0x7fc00000", and a key or
/// string that is not valid UTF-8 as its bytes in hex, {"keyBytes": "ff00"} and {"bytes": "ff00"}.
/// A finite float is the shortest decimal that reads back as the same double, so it keeps its
/// bits, -0 included.
class PreferenceFormat {
  public:
    /// The document's version; the line format was version 1.
    static constexpr int VERSION = 2;
    /// Deepest nesting a document may have; the format needs three levels.
    static constexpr int MAX_DEPTH = 8;
    /// Longest excerpt of a key or a parser message quoted in an error.
    static constexpr std::size_t MAX_EXCERPT = 60;

    /// `name` comes from the program: the document's "format" and, with " 1", the first line of
    /// the older line format.
    explicit PreferenceFormat(std::string name);

    /// Called before every save; the document for these values, valid UTF-8 whatever they hold.
    std::string Write(const PreferenceStore::Values& values) const;
    /// Called at load; fills `out` and returns "", or returns the rule the text breaks and where,
    /// in one line (and `out` is left unspecified).
    std::string Read(std::string_view text, PreferenceStore::Values& out) const;

  private:
    static constexpr std::string_view END_LINE = "end";

    std::string ReadDocument(std::string_view text, PreferenceStore::Values& out) const;
    std::string ReadLines(std::string_view text, PreferenceStore::Values& out) const;

    std::string name;
    std::string headerLine;
};

}  // namespace engine
