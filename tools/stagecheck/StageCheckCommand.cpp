/*
 * Checks one stage file from the command line: the arguments are parsed, the loader reads the
 * file, the solver works on each stage it holds, and the rows go out as a table, as JSON or as a
 * single link. The solving comes before any output, because the exit status and the choice to
 * print a link both depend on whether all stages can be cleared. Refusals go to the error stream
 * and leave the output stream untouched. Table and JSON are built from the same rows, so they
 * differ in detail but not in verdict.
 */
#include "StageCheckCommand.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "StageSolver.h"
#include "engine/core/Utf8.h"
#include "game/Common/Link/StageLink.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

namespace {

using nlohmann::json;

/// What one row says about one stage.
struct Row {
    // Counted from 0, as the stage list's ids are.
    int index;
    int steps;
    // Both lanes together, by the length of the stage's lists. The solver skips pieces whose Idx
    // lies outside 1 to the step count, so this can exceed the number of pieces it judges.
    int checkPoints;
    int hoverCheckPoints;
    StageSolver::Solution solution;
};

std::vector<Row> SolveAll(const StageListData& stages) {
    std::vector<Row> rows;
    for (int id = 0; id < stages.GetStageCount(); ++id) {
        const StageData& s = *stages.GetStageData(id);
        rows.push_back(
            Row{id, static_cast<int>(s.FirstDirections.size()),
                static_cast<int>(s.FirstCheckPoints.size() + s.SecondCheckPoints.size()),
                static_cast<int>(s.FirstHoverCheckPoints.size() + s.SecondHoverCheckPoints.size()),
                StageSolver::Solve(s)});
    }
    return rows;
}

const char* PlayerName(PlayerType type) {
    return type == PlayerType::First ? "First" : "Second";
}

// Always two decimals, so 0.5 becomes "0.50 s"; snprintf cuts an overlong text at the buffer's
// size instead of writing past it.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

void PrintTable(const std::vector<Row>& rows, std::ostream& out) {
    out << "stage  steps  check points  hover check points  fewest taps  shortest window\n";
    int unclearable = 0;
    for (const Row& row : rows) {
        const StageSolver::Solution& s = row.solution;
        const std::optional<double> shortest = s.ShortestWindow();
        // Each width is that of a header title plus the gap before it, such as 7 for "  steps" and
        // 14 for "  check points", so a changed title needs its width changed too. setw holds for
        // one output only and must be repeated per column.
        out << std::setw(5) << row.index << std::setw(7) << row.steps << std::setw(14)
            << row.checkPoints << std::setw(20) << row.hoverCheckPoints << std::setw(13)
            << (s.Clearable() ? std::to_string(s.FewestTaps()) : "-") << std::setw(17)
            << (shortest ? Seconds(*shortest) : "-");
        if (!s.Clearable()) {
            ++unclearable;
            // The reasons follow on the same line, past the last column, joined by "; " when
            // several instants conflict.
            out << "  cannot be cleared: ";
            for (size_t i = 0; i < s.conflicts.size(); ++i) {
                out << (i > 0 ? "; " : "") << s.conflicts[i];
            }
        }
        out << "\n";
    }
    out << rows.size() << " stages, ";
    if (unclearable == 0) {
        out << "every one can be cleared\n";
    } else {
        out << unclearable << " cannot be cleared\n";
    }
}

json ToJson(const Row& row) {
    const StageSolver::Solution& s = row.solution;
    // Made an array from the start, so that a stage with no entries prints [] where a default json
    // value would print null.
    json instants = json::array();
    for (const StageSolver::Instant& instant : s.instants) {
        // Becomes null where the instant's pieces disagree, which is what marks the conflicting
        // instants in the output.
        const std::optional<PlayerType> first = instant.FirstLanePlayer();
        instants.push_back({{"ticks", instant.Ticks()},
                            {"seconds", instant.Seconds()},
                            {"firstLane", first ? json(PlayerName(*first)) : json(nullptr)}});
    }
    json windows = json::array();
    for (const StageSolver::TapWindow& w : s.windows) {
        windows.push_back({{"from", w.from}, {"to", w.to}, {"brings", PlayerName(w.brings)}});
    }
    const std::optional<double> shortest = s.ShortestWindow();
    // A null shortestWindow has two meanings, told apart by clearable: the stage cannot be
    // cleared, or it can be without a single tap. fewestTaps needs its own test, since an
    // unclearable stage has no windows and would otherwise report 0.
    return {{"index", row.index},
            {"steps", row.steps},
            {"checkPoints", row.checkPoints},
            {"hoverCheckPoints", row.hoverCheckPoints},
            {"clearable", s.Clearable()},
            {"fewestTaps", s.Clearable() ? json(s.FewestTaps()) : json(nullptr)},
            {"shortestWindow", shortest ? json(*shortest) : json(nullptr)},
            {"conflicts", s.conflicts},
            {"instants", instants},
            {"windows", windows}};
}

}  // namespace

const char* StageCheckCommand::Usage() {
    // Help() opens with this same line, so a new option has to be written in both.
    return "usage: stagecheck [--json | --link] FILE";
}

const char* StageCheckCommand::Help() {
    return "usage: stagecheck [--json | --link] FILE\n"
           "Checks a stage file with the game's own rules and solves every stage: one row per\n"
           "stage; exit 0 when every stage can be cleared, 1 when some cannot, 2 when the file\n"
           "or an argument is refused.\n"
           "  --json  the rows as JSON, with each stage's judged instants and tap windows\n"
           "  --link  only the link that opens the file in the game's page, on one line,\n"
           "          printed when every stage can be cleared (else the table, exit 1)\n";
}

// Reads left to right and stops at the first refusal or at a help flag. Help therefore wins over
// whatever follows it and over the checks after the loop: "--json --link --help" shows the help,
// while "--bad --help" is refused.
std::optional<StageCheckCommand::Arguments> StageCheckCommand::Parse(
    const std::vector<std::string>& args, std::string& error) {
    Arguments parsed;
    auto refuse = [&error](const std::string& why) {
        // One line, as every other refusal; the usage belongs to --help.
        error = "stagecheck: " + why + " (--help shows the usage)";
        return std::nullopt;
    };
    // Arguments are quoted printable and short, as the other programs quote theirs.
    auto quoted = [](const std::string& argument) {
        return engine::Utf8::Printable(argument, MAX_QUOTED);
    };
    for (const std::string& a : args) {
        if (a == "--json") {
            parsed.asJson = true;
        } else if (a == "--link") {
            parsed.asLink = true;
        } else if (a == "-h" || a == "--help") {
            parsed.help = true;
            // Returns before the check for a missing file, so help needs no file name.
            return parsed;
        } else if (!a.empty() && a[0] == '-') {
            // Anything else with a leading dash lands here, a lone "-" included; a file whose name
            // starts with one can be given as "./-name".
            return refuse(quoted(a) + ": unknown option; the options are --json and --link");
        } else if (a.empty()) {
            // An empty name has to be refused here, because an empty parsed.file stands for "none
            // given yet" in the tests below.
            return refuse("\"\": not a file name");
        } else if (!parsed.file.empty()) {
            return refuse(quoted(a) + ": one stage file at a time (" + quoted(parsed.file) +
                          " is already given)");
        } else {
            parsed.file = a;
        }
    }
    if (parsed.file.empty()) return refuse("no stage file given");
    // Run relies on this: it tests asLink before asJson and has no branch for both.
    if (parsed.asJson && parsed.asLink) return refuse("--json and --link: one output at a time");
    return parsed;
}

int StageCheckCommand::Run(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = Parse(args, error);
    if (!parsed) {
        err << error << "\n";
        return BAD_INPUT;
    }
    if (parsed->help) {
        out << Help();
        return ALL_CLEARABLE;
    }
    const std::string& file = parsed->file;
    const bool asJson = parsed->asJson;

    const StageFileLoader::Result loaded = StageFileLoader::LoadFile(file);
    if (!loaded.ok()) {
        err << loaded.error << "\n";
        return BAD_INPUT;
    }
    const std::vector<Row> rows = SolveAll(loaded.stages);
    bool allClearable = true;
    // One unclearable stage is enough to turn the result false for the whole file.
    for (const Row& row : rows) allClearable = allClearable && row.solution.Clearable();

    // With --link and a stage that cannot be cleared, control falls through to the table, since
    // asJson is false then, and the exit status is 1.
    if (parsed->asLink && allClearable) {
        // The loader took the file, so it is a regular file within its bound.
        std::ifstream in(file, std::ios::binary);
        // The link is made from the file's own bytes, not from the loaded stages; binary mode
        // keeps line endings from being translated on the way.
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) {
            err << engine::Utf8::Printable(file) << ": cannot be read\n";
            return BAD_INPUT;
        }
        const std::string link = StageLink::Link(bytes.str());
        // Counts from the '#' to the end, the '#' included: a link "page#abc" has 8 characters
        // with the '#' at 4, which gives 4. A fragment of exactly the maximum still passes.
        const size_t fragment = link.size() - link.find('#');
        if (fragment > StageLink::MAX_FRAGMENT_CHARS) {
            err << engine::Utf8::Printable(file) << ": its link would carry " << fragment
                << " characters, more than the " << StageLink::MAX_FRAGMENT_CHARS
                << " a link may have\n";
            return BAD_INPUT;
        }
        out << link << "\n";
    } else if (asJson) {
        json stages = json::array();
        for (const Row& row : rows) stages.push_back(ToJson(row));
        // A file name need not be UTF-8; its stray bytes come out as U+FFFD.
        out << json{{"file", file}, {"clearable", allClearable}, {"stages", stages}}.dump(
                   2, ' ', false, json::error_handler_t::replace)
            << "\n";
    } else {
        PrintTable(rows, out);
    }
    // A printed link also ends here, with 0, as it is printed only when every stage can be
    // cleared.
    return allClearable ? ALL_CLEARABLE : UNCLEARABLE;
}

}  // namespace lockstep
