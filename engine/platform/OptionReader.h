#pragma once

#include <string>
#include <vector>

namespace engine {

/// Walks a command line option by option for the front ends' parsers and words their errors
/// alike, on one line: "<program>: <option> <value>: <rule>", the arguments quoted printable
/// and short.
class OptionReader {
  public:
    OptionReader(std::string program, const std::vector<std::string>& args)
        : program(std::move(program)), args(args) {}

    /// Moves to the next option; false once all are read or a read has failed.
    bool Next();
    /// The option being read.
    const std::string& option() const { return args[optionIndex]; }
    bool Is(const char* name) const { return option() == name; }

    /// The option's value as text (an error when missing or, unless allowed, empty).
    bool Text(std::string& out, bool allowEmpty = false);
    /// The value as a number in [min, max].
    bool Number(double& out, double min, double max, const char* rule);
    /// The value as a whole number of at least min.
    bool Int(int& out, int min, const char* rule);
    /// The value as NAME@SECONDS.
    bool TimedName(std::string& name, double& time);
    /// The value as NUMBER@SECONDS.
    bool TimedNumber(double& number, double& time);
    /// Records that the option is not known (one line: the usage belongs to --help).
    void Unknown();
    /// Records a rule the value broke; returns false for the caller to return.
    bool Fail(const std::string& value, const char* rule);

    bool failed() const { return !message.empty(); }
    /// The one-line message of the first failure.
    const std::string& error() const { return message; }

  private:
    std::string program;
    const std::vector<std::string>& args;
    size_t index = 0;        // the next argument to read
    size_t optionIndex = 0;  // the option being read
    std::string message;
};

}  // namespace engine
