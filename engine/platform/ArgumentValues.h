#pragma once

#include <string>

namespace engine {

/// Reading the values of command-line options strictly: the whole text must be the value.
class ArgumentValues {
  public:
    ArgumentValues() = delete;

    /// A finite decimal number.
    static bool ParseNumber(const std::string& text, double& out);
    /// A whole number that fits an int, written without sign padding ("+3" and " 3" are not).
    static bool ParseInt(const std::string& text, int& out);
    /// "NAME@SECONDS": a non-empty name (which may itself hold '@') and a time of 0 or more.
    static bool ParseTimedName(const std::string& text, std::string& name, double& time);
};

}  // namespace engine
