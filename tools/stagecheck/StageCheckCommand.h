#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lockstep {

/// The stagecheck command: validates a stage file with the game's own loader, solves every
/// stage and prints one row per stage, as a table or as JSON, or the file's link to the page.
class StageCheckCommand {
  public:
    StageCheckCommand() = delete;

    /// Exit status: the file is valid and every stage in it can be cleared.
    static constexpr int ALL_CLEARABLE = 0;
    /// Exit status: the file is valid but some stage cannot be cleared (its row says why).
    static constexpr int UNCLEARABLE = 1;
    /// Exit status: bad arguments (a line and the usage) or a file the loader rejects (its
    /// one-line message, naming the stage, the field and the rule).
    static constexpr int BAD_INPUT = 2;

    /// Characters of an argument quoted in a refusal.
    static constexpr size_t MAX_QUOTED = 80;

    /// What the command line asks for.
    struct Arguments {
        bool help = false;
        bool asJson = false;
        /// Print the file's stage link (one line) in place of the table, when every stage
        /// can be cleared.
        bool asLink = false;
        std::string file;
    };

    /// Reads the arguments after the program name without touching any file; on a bad one
    /// returns nothing and sets `error` to one line naming it and the rule.
    static std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& error);
    /// Called by main with the arguments after the program name; returns the exit status.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    /// The one-line synopsis printed with an argument error and for --help.
    static const char* Usage();
    /// What --help prints: the synopsis and a line per option.
    static const char* Help();
};

}  // namespace lockstep
