#pragma once

#include <string>

namespace engine {

/// Reading the values of command-line options strictly, the same way for every program: plain
/// decimal only, the whole text the value. No spaces or tabs, no '+', no hexadecimal, no
/// "inf" or "nan": what a locale or strtod happens to accept is not part of the contract.
class ArgumentValues {
  public:
    ArgumentValues() = delete;

    /// A finite decimal number: [-]DIGITS[.DIGITS][(e|E)[+|-]DIGITS].
    static bool ParseNumber(const std::string& text, double& out);
    /// A whole number that fits an int: [-]DIGITS.
    static bool ParseInt(const std::string& text, int& out);
    /// "NAME@SECONDS": a non-empty name (which may itself hold '@') and a time of 0 or more.
    static bool ParseTimedName(const std::string& text, std::string& name, double& time);
};

}  // namespace engine
