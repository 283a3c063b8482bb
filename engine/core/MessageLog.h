#pragma once

#include <iosfwd>
#include <string>

namespace engine {

/// Where the engine's one-line messages to the player go (a missing scene, a missing font): an
/// error stream, each line after the name of the program that says it. The program sets both;
/// until it does, lines go to standard error without a name.
class MessageLog {
  public:
    MessageLog();

    /// Puts `programName` before every later line, and sends the lines to `out`.
    void SetProgram(std::string programName, std::ostream& out);
    /// Starts a line with the program's name; the caller writes the rest and the newline.
    std::ostream& Line();

  private:
    std::string name;
    std::ostream* out;
};

}  // namespace engine
