/*
 * Turns the JSON text of a stage file into a list of stages, or into one message naming the first
 * rule it breaks. Parse first tries DirectReader, which reads the common shape in a single pass
 * and gives no reasons. Whatever that reader declines goes to ParseDocument, which builds a JSON
 * document, checks it with StageReader and either accepts it or words the error. Both paths share
 * the name tables, the colour parser and the limits, so a rule changed in one has to be changed in
 * the other.
 */
#include "game/Game/Stage/Data/StageFileLoader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Hex.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FileContents.h"
#include "engine/platform/JsonSyntaxCheck.h"

#include <nlohmann/json.hpp>

namespace lockstep {

namespace {

using nlohmann::json;

// The one key allowed at the top level; both readers refuse a file that has another or lacks this
// one.
constexpr const char* STAGES_KEY = "stages";

// The position of a name is also its value in Field and its bit in the direct reader's mask of
// fields seen, so the two lists have to keep the same order and length.
constexpr std::array<const char*, 10> FIELDS = {
    "FirstDirections",        "SecondDirections", "FirstPosOffset",    "Colors",
    "BackgroundColor",        "FirstCheckPoints", "SecondCheckPoints", "FirstHoverCheckPoints",
    "SecondHoverCheckPoints", "FirstLaneGoal",
};
// FIELDS' places, for the direct reader.
enum Field {
    FIRST_DIRECTIONS,
    SECOND_DIRECTIONS,
    FIRST_POS_OFFSET,
    COLORS,
    BACKGROUND_COLOR,
    FIRST_CHECK_POINTS,
    SECOND_CHECK_POINTS,
    FIRST_HOVER_CHECK_POINTS,
    SECOND_HOVER_CHECK_POINTS,
    FIRST_LANE_GOAL,
};
// DirectReader relies on these positions: 0 is read as a number and 1 as a player name.
constexpr std::array<const char*, 2> GIMMICK_FIELDS = {"Idx", "TargetColor"};
// The position found here is cast straight to Direction, so reordering the names changes which way
// a file's steps go.
constexpr std::array<const char*, 4> DIRECTION_NAMES = {"Forward", "Back", "Right", "Left"};
// Positions match the values of PlayerType: First is 0 and Second is 1.
constexpr std::array<const char*, 2> PLAYER_NAMES = {"First", "Second"};

// Strings quoted in messages are cut to this many characters, and a list or an object stops
// listing its entries once its excerpt is this long.
constexpr size_t MAX_QUOTE = 40;
// The parser's own message quotes what it last read, which can be a whole long string.
constexpr size_t MAX_PARSE_MESSAGE = 160;

// A name or a string from the file, as a short JSON string on one line.
std::string QuoteKey(const std::string& key) {
    return engine::Utf8::Quote(key, MAX_QUOTE);
}

std::string QuoteScalar(const json& value) {
    // Strings take the route that shortens them; dump would write a long one out in full.
    if (value.is_string()) return QuoteKey(value.get_ref<const std::string&>());
    return value.dump();  // a number, true, false or null: short and flat
}

// A short, flat excerpt of a rejected value: its first entries, with anything nested inside
// shown as […] or {…}, so no message ever walks a deep or a huge value.
std::string Quote(const json& value) {
    if (!value.is_structured()) return QuoteScalar(value);
    const bool list = value.is_array();
    std::string text = list ? "[" : "{";
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it != value.begin()) {
            // The length is tested before an entry is added, so the excerpt may run past the limit
            // by one entry. A long list of 1s grows by three characters an entry from "[1",
            // reaches 41 after fourteen entries and stops there.
            if (text.size() >= MAX_QUOTE) {
                text += "…";
                break;
            }
            text += ", ";
        }
        // Only objects have keys; asking an array's iterator for one would throw.
        if (!list) text += QuoteKey(it.key()) + ": ";
        // Nested values are replaced by a marker instead of being visited, which keeps this
        // function free of recursion.
        text += it->is_array() ? "[…]" : it->is_object() ? "{…}" : QuoteScalar(*it);
    }
    return text + (list ? "]" : "}");
}

template <size_t N>
bool IsOneOf(const std::string& key, const std::array<const char*, N>& names) {
    for (const char* name : names) {
        if (key == name) return true;
    }
    return false;
}

// The index of a name among the names, if it is one of them.
template <size_t N>
std::optional<int> NameIndex(std::string_view text, const std::array<const char*, N>& names) {
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The same for a string value.
template <size_t N>
std::optional<int> NameIndex(const json& value, const std::array<const char*, N>& names) {
    // The type is tested first because get_ref throws when the value is not a string.
    if (!value.is_string()) return std::nullopt;
    return NameIndex(std::string_view(value.get_ref<const std::string&>()), names);
}

// An integer value from lowest to highest (both at least 0), compared in 64 bits so that no
// huge number wraps into the range.
std::optional<int> WholeNumberIn(const json& value, int lowest, int highest) {
    int64_t whole;
    // The parser stores non-negative integers as unsigned and negative ones as signed.
    // is_number_integer is true for both, so the unsigned case has to be tested first.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        // Compared before the cast to a signed type. 4294967297 is refused here, whereas narrowing
        // it to 32 bits would have given 1.
        if (u > static_cast<uint64_t>(highest)) return std::nullopt;
        whole = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        whole = value.get<int64_t>();
    } else {
        // Numbers written with a fraction or an exponent are stored as floating point and end
        // here, so 3.0 is not accepted as 3.
        return std::nullopt;
    }
    // Negative values get this far: with lowest 0, -1 is turned away by the first comparison.
    if (whole < lowest || whole > highest) return std::nullopt;
    return static_cast<int>(whole);
}

// "#RRGGBB" or "#RRGGBBAA", either case; alpha 1 when left out.
std::optional<engine::Color> ParseColor(std::string_view text) {
    // The length settles how many channels follow: 7 characters give three, 9 give four.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    engine::Color color{0, 0, 0, 1};
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        // Channel c sits at characters 2c + 1 and 2c + 2. In "#FF8000" the pairs FF, 80 and 00
        // become 1, 128 / 255 (about 0.502) and 0; the loop then stops at 7 < 7, leaving alpha at
        // 1.
        const int byte = engine::Hex::Byte(text[channel * 2 + 1], text[channel * 2 + 2]);
        if (byte < 0) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

std::optional<engine::Color> ParseColor(const json& value) {
    if (!value.is_string()) return std::nullopt;
    return ParseColor(std::string_view(value.get_ref<const std::string&>()));
}

// Where brackets outside strings first nest deeper than the loader allows, as "line L, column
// C", or nothing. Checked on the bytes, before the parser builds (and anything later walks)
// the values, so no depth of nesting can exhaust the stack.
std::optional<std::string> TooDeep(std::string_view text) {
    // Brackets inside strings must not count, so the scan follows just enough of JSON's string
    // syntax to know when it is in one.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t line = 1;
    size_t column = 0;
    for (const char c : text) {
        // Columns count bytes from 1: a line break sets the column to 0 and the next byte raises
        // it to 1.
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            // The byte after a backslash is skipped whatever it is, so an escaped quote does not
            // end the string and a doubled backslash does not escape the quote behind it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before the comparison, so exactly MAX_DEPTH open brackets pass
            // and the next one is reported at its own position.
            if (++depth > StageFileLoader::MAX_DEPTH) {
                return "line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        } else if (c == ']' || c == '}') {
            // A closer without an opener takes the depth below zero; the parser refuses such text
            // later.
            --depth;
        }
    }
    return std::nullopt;
}

// Reads one stage entry, stopping at the first rule it breaks.
class StageReader {
  public:
    // Builds the start shared by this stage's messages. The index counts from 0, so the second
    // stage of a file a.json gives "a.json: stage 1: ".
    StageReader(const std::string& fileName, size_t stageIndex)
        : prefix(fileName + ": stage " + std::to_string(stageIndex) + ": ") {}

    /// The message of the rule broken, or "" when `entry` became `out`.
    std::string Read(const json& entry, StageData& out) {
        // Checks run from the outside in: the entry's type, its set of fields, then each value. A
        // failure can leave `out` partly filled, and the caller then drops the whole list.
        if (!entry.is_object())
            return prefix + "must be an object of stage fields, not " + Quote(entry);
        // Unknown names are looked for before missing ones, so a misspelt field is reported under
        // the spelling in the file and not as an absence.
        for (const auto& item : entry.items()) {
            if (!IsOneOf(item.key(), FIELDS)) {
                return Fail(QuoteKey(item.key()),
                            "unknown field; a stage has exactly the fields "
                            "FirstDirections, SecondDirections, FirstPosOffset, "
                            "Colors, BackgroundColor, FirstCheckPoints, "
                            "SecondCheckPoints, FirstHoverCheckPoints, "
                            "SecondHoverCheckPoints and FirstLaneGoal");
            }
        }
        // The lookups below use operator[] on a const object, which requires the key to exist.
        // This loop is what guarantees that.
        for (const char* field : FIELDS) {
            if (!entry.contains(field)) return Fail(field, "missing; every stage needs it");
        }
        if (!Directions(entry, "FirstDirections", out.FirstDirections)) return error;
        if (!Directions(entry, "SecondDirections", out.SecondDirections)) return error;
        // Both lanes have passed their own checks by now, so this count is between 1 and
        // MAX_STEPS. It becomes the range for all four check point lists.
        const size_t steps = out.FirstDirections.size();
        if (out.SecondDirections.size() != steps) {
            return Fail("SecondDirections", "has " + std::to_string(out.SecondDirections.size()) +
                                                " steps but FirstDirections has " +
                                                std::to_string(steps) +
                                                "; both lanes need the same number of steps");
        }
        if (!Offset(entry, out.FirstPosOffset)) return error;
        if (!Colors(entry, out.Colors)) return error;
        if (!OneColor(entry["BackgroundColor"], "BackgroundColor", std::nullopt,
                      out.BackgroundColor)) {
            return error;
        }
        const int n = static_cast<int>(steps);
        // N steps join N + 1 tiles, so check points may use 0 to N, while hover check points sit
        // in the gaps and use 1 to N. With 3 steps that is 0..3 and 1..3.
        if (!Gimmicks(entry, "FirstCheckPoints", 0, n, out.FirstCheckPoints)) return error;
        if (!Gimmicks(entry, "SecondCheckPoints", 0, n, out.SecondCheckPoints)) return error;
        if (!Gimmicks(entry, "FirstHoverCheckPoints", 1, n, out.FirstHoverCheckPoints)) {
            return error;
        }
        if (!Gimmicks(entry, "SecondHoverCheckPoints", 1, n, out.SecondHoverCheckPoints)) {
            return error;
        }
        const std::optional<int> goal = NameIndex(entry["FirstLaneGoal"], PLAYER_NAMES);
        if (!goal) {
            return Fail("FirstLaneGoal", Quote(entry["FirstLaneGoal"]) +
                                             " is not a player; use \"First\" or \"Second\"");
        }
        // PLAYER_NAMES follows the enum's values, so the position found is the player.
        out.FirstLaneGoal = static_cast<PlayerType>(*goal);
        return "";
    }

  private:
    std::string Fail(const std::string& field, const std::string& rule) {
        // Stored as well as returned: Read passes the result straight on, while the checkers below
        // report false and leave the message here for Read to fetch.
        error = prefix + field + ": " + rule;
        return error;
    }
    bool Broken(const std::string& field, const std::string& rule) {
        // Lets a checker record its message and return false in one statement.
        Fail(field, rule);
        return false;
    }

    bool Directions(const json& entry, const char* field, std::vector<Direction>& out) {
        const json& list = entry[field];
        // An empty lane is refused, which also keeps the step count used for the ranges at 1 or
        // more.
        if (!list.is_array() || list.empty()) {
            return Broken(field, "must be a non-empty list of steps, not " + Quote(list));
        }
        // The length is tested before any entry is read, so an oversized list costs no work per
        // step.
        if (list.size() > StageFileLoader::MAX_STEPS) {
            return Broken(field, "has " + std::to_string(list.size()) +
                                     " steps; a lane has at most " +
                                     std::to_string(StageFileLoader::MAX_STEPS));
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::optional<int> direction = NameIndex(list[i], DIRECTION_NAMES);
            if (!direction) {
                // Names the exact entry, counted from 0, such as FirstDirections[4] for the fifth
                // step.
                return Broken(std::string(field) + "[" + std::to_string(i) + "]",
                              Quote(list[i]) +
                                  " is not a direction; use \"Forward\", \"Back\", \"Right\" "
                                  "or \"Left\"");
            }
            out.push_back(static_cast<Direction>(*direction));
        }
        return true;
    }

    bool Offset(const json& entry, glm::vec3& out) {
        const json& list = entry["FirstPosOffset"];
        const char* rule = "must be [x, y, z], three finite numbers, not ";
        // Exactly three entries are required, which makes the indexing by axis below valid.
        if (!list.is_array() || list.size() != 3)
            return Broken("FirstPosOffset", rule + Quote(list));
        for (int axis = 0; axis < 3; ++axis) {
            const json& value = list[static_cast<size_t>(axis)];
            if (!value.is_number()) return Broken("FirstPosOffset", rule + Quote(list));
            // Integers and fractions are both read as double, so 2 and 2.0 give the same offset.
            const double d = value.get<double>();
            // Checked before narrowing: a double beyond float's range has no float value.
            if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
                return Broken("FirstPosOffset", rule + Quote(list));
            }
            out[axis] = static_cast<float>(d);
        }
        return true;
    }

    // `field`, or its entry `index` when there is one; the name is made only for a message.
    bool OneColor(const json& value, const char* field, std::optional<size_t> index,
                  engine::Color& out) {
        // Values that are not strings come back empty as well, so wrong types and malformed
        // colours share one message.
        const std::optional<engine::Color> color = ParseColor(value);
        if (!color) {
            const std::string name =
                index ? std::string(field) + "[" + std::to_string(*index) + "]" : field;
            return Broken(name,
                          Quote(value) + " is not a colour; use \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        out = *color;
        return true;
    }

    bool Colors(const json& entry, std::vector<engine::Color>& out) {
        const json& list = entry["Colors"];
        // Two is the minimum because the list is indexed by PlayerType, whose values are 0 and 1.
        // Further colours are allowed, and they are checked and kept too.
        if (!list.is_array() || list.size() < 2) {
            return Broken("Colors",
                          "must list at least two colours, the first player's and "
                          "the second's, not " +
                              Quote(list));
        }
        for (size_t i = 0; i < list.size(); ++i) {
            engine::Color color;
            if (!OneColor(list[i], "Colors", i, color)) return false;
            out.push_back(color);
        }
        return true;
    }

    // Check points (lowest 0) and hover check points (lowest 1), up to the lane's N steps.
    bool Gimmicks(const json& entry, const char* field, int lowest, int n,
                  std::vector<FloorGimmickData>& out) {
        const json& list = entry[field];
        // Unlike the lanes, this list may be empty: a stage need not have check points of every
        // kind.
        if (!list.is_array()) {
            return Broken(field,
                          "must be a list of {\"Idx\": k, \"TargetColor\": "
                          "\"First\"|\"Second\"} (it may be empty), not " +
                              Quote(list));
        }
        // One piece per place: the lane's N + 1 tiles, or the N gaps between them.
        const size_t places = static_cast<size_t>(n - lowest + 1);
        // For a lane of 3 steps this allows 4 check points or 3 hover check points.
        if (list.size() > places) {
            return Broken(field,
                          "has " + std::to_string(list.size()) + " entries; a lane of " +
                              std::to_string(n) + " steps has room for at most " +
                              std::to_string(places) +
                              (lowest == 0 ? ", one per tile" : ", one per gap between tiles"));
        }
        for (size_t i = 0; i < list.size(); ++i) {
            // Names and reasons are made only for a message: most files break no rule.
            const auto at = [&] { return std::string(field) + "[" + std::to_string(i) + "]"; };
            const json& piece = list[i];
            if (!piece.is_object()) {
                return Broken(at(),
                              "must be {\"Idx\": k, \"TargetColor\": \"First\"|\"Second\"}, "
                              "not " +
                                  Quote(piece));
            }
            // As for the stage itself, unknown names come before missing ones, so a typo is
            // reported as what was written.
            for (const auto& item : piece.items()) {
                if (!IsOneOf(item.key(), GIMMICK_FIELDS)) {
                    return Broken(at() + "." + QuoteKey(item.key()),
                                  "unknown field; a check point has only Idx and TargetColor");
                }
            }
            for (const char* name : GIMMICK_FIELDS) {
                // Both keys are known to exist after this loop, which the const lookups below
                // depend on.
                if (!piece.contains(name)) return Broken(at() + "." + name, "missing");
            }
            const json& idx = piece["Idx"];
            // The range depends on the kind of piece, so an Idx of 0 passes for a check point and
            // fails for a hover check point.
            const std::optional<int> k = WholeNumberIn(idx, lowest, n);
            if (!k) {
                const std::string range = std::to_string(lowest) + ".." + std::to_string(n);
                const std::string why = lowest == 0
                                            ? "a check point stands on tile Idx of the lane's " +
                                                  std::to_string(n + 1) + " tiles"
                                            : "a hover check point floats between tiles Idx - 1 "
                                              "and Idx of the lane's " +
                                                  std::to_string(n + 1) + " tiles";
                return Broken(at() + ".Idx",
                              Quote(idx) + " is not a whole number in " + range + "; " + why);
            }
            const std::optional<int> target = NameIndex(piece["TargetColor"], PLAYER_NAMES);
            if (!target) {
                return Broken(at() + ".TargetColor", Quote(piece["TargetColor"]) +
                                                         " is not a player; use \"First\" or "
                                                         "\"Second\"");
            }
            // Reached only when both values are valid, so a rejected entry never enters the list.
            out.push_back(FloorGimmickData{*k, static_cast<PlayerType>(*target)});
        }
        return true;
    }

    std::string prefix;
    std::string error;
};

// Reads the shape every good stage file has straight into stages, with no document between:
// plain strings (printable ASCII, no escapes), whole numbers of at most 9 digits, every field
// once. It gives up on anything else and on any rule broken; the document path then reads the
// file and names what is wrong. What it accepts, that path accepts and reads the same.
class DirectReader {
  public:
    // Keeps a view and copies nothing; the names it reads are slices of this text, which has to
    // outlive the reader.
    explicit DirectReader(std::string_view text) : text(text) {}

    /// The stages, or nothing when the file is not of that shape or breaks a rule.
    std::optional<std::vector<StageData>> Read() {
        std::vector<StageData> stages;
        std::string_view key;
        // The opening has to match token by token. A different key order or an extra key at the
        // top level means giving up at once.
        if (!Take('{') || !String(key) || key != STAGES_KEY || !Take(':') || !Take('[')) {
            return std::nullopt;
        }
        do {
            // Tested before the next stage is added, so the list never grows past MAX_STAGES.
            if (stages.size() == StageFileLoader::MAX_STAGES) return std::nullopt;
            // The stage is built in place at the end of the list. If it fails, the whole list is
            // discarded, so half-read stages do not get out. An empty list fails here too, because
            // at least one stage is read.
            if (!Stage(stages.emplace_back())) return std::nullopt;
        } while (Take(','));
        if (!Take(']') || !Take('}')) return std::nullopt;
        SkipSpace();
        // Anything but white space after the closing brace means the text is not a single JSON
        // value.
        if (at != text.size()) return std::nullopt;
        return stages;
    }

  private:
    // Nine digits reach at most 999999999, below the 32-bit limit of 2147483647, so building the
    // number cannot overflow.
    static constexpr size_t MAX_DIGITS = 9;

    void SkipSpace() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
            ++at;
        }
    }
    bool Take(char c) {
        // White space is skipped before the comparison, and a mismatch consumes nothing else. That
        // lets callers try a comma and then a closing bracket at the same place.
        SkipSpace();
        if (at == text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const size_t start = at;
        // Scans to the closing quote without decoding. A backslash, a control character or a byte
        // outside ASCII makes it give up, because the slice would then no longer be sure to equal
        // the decoded string.
        for (; at < text.size() && text[at] != '"'; ++at) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
        }
        // The text ended before a closing quote came.
        if (at == text.size()) return false;
        // The length uses the position before the increment, which then steps over the closing
        // quote. For "Idx" at the start of the text, start is 1 and the quote is at 4, so 3
        // characters are taken and reading goes on at 5.
        out = text.substr(start, at++ - start);
        return true;
    }
    template <size_t N>
    bool Name(const std::array<const char*, N>& names, int& out) {
        std::string_view name;
        if (!String(name)) return false;
        const std::optional<int> index = NameIndex(name, names);
        // `out` is written only when the name is known, so callers must not use it after a false
        // result.
        if (index) out = *index;
        return index.has_value();
    }
    // A whole number as JSON writes it (no leading zero), with a minus sign where `sign`.
    bool Whole(bool sign, int& out) {
        SkipSpace();
        const bool negative = sign && at < text.size() && text[at] == '-';
        if (negative) ++at;
        const size_t start = at;
        int value = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            // Nine digits have been read and a tenth is present, so the number is left to the
            // document path.
            if (at - start == MAX_DIGITS) return false;
            value = value * 10 + (text[at] - '0');
        }
        const size_t digits = at - start;
        // Refuses a lone minus sign and forms such as 007, while a single 0 passes. In 1.5 only
        // the 1 is consumed; the caller then finds a point where it needs a comma or bracket and
        // gives up.
        if (digits == 0 || (digits > 1 && text[start] == '0')) return false;
        out = negative ? -value : value;
        return true;
    }
    template <typename Item>
    bool List(Item item) {
        if (!Take('[')) return false;
        // An empty list succeeds here; where one is not allowed, KeepsTheRules refuses it later.
        if (Take(']')) return true;
        // A comma commits the reader to another item, so a trailing comma fails when the item
        // meets the closing bracket.
        do {
            if (!item()) return false;
        } while (Take(','));
        return Take(']');
    }
    bool Color(engine::Color& out) {
        std::string_view value;
        if (!String(value)) return false;
        // Uses the same parser as the document path, so a colour has one meaning on both.
        const std::optional<engine::Color> color = ParseColor(value);
        if (color) out = *color;
        return color.has_value();
    }

    bool Directions(std::vector<Direction>& out) {
        return List([&] {
            int direction;
            // The limit is tested first, so a lane that is already full refuses any further step.
            if (out.size() == StageFileLoader::MAX_STEPS || !Name(DIRECTION_NAMES, direction)) {
                return false;
            }
            out.push_back(static_cast<Direction>(direction));
            return true;
        });
    }
    bool Offset(glm::vec3& out) {
        if (!Take('[')) return false;
        for (int axis = 0; axis < 3; ++axis) {
            int whole;
            // The comma is required before the second and third numbers only. A minus sign is
            // allowed here, unlike in Idx; an offset with a fraction goes to the document path.
            if ((axis > 0 && !Take(',')) || !Whole(true, whole)) return false;
            // As the document path narrows it: through a double.
            out[axis] = static_cast<float>(static_cast<double>(whole));
        }
        return Take(']');
    }
    bool Gimmicks(std::vector<FloorGimmickData>& out) {
        return List([&] {
            // Added before it is read and filled in place; a failure gives up the whole file, so
            // the unfinished entry is not used.
            FloorGimmickData& piece = out.emplace_back();
            unsigned seen = 0;
            if (!Take('{')) return false;
            do {
                std::string_view key;
                if (!String(key) || !Take(':')) return false;
                const std::optional<int> field = NameIndex(key, GIMMICK_FIELDS);
                // Each key owns one bit, 1 for Idx and 2 for TargetColor. A key that is unknown or
                // already marked ends the direct read.
                if (!field || (seen & (1u << *field))) return false;
                seen |= 1u << *field;
                int target;
                // The key decides how the value is read. Idx is only known to be a non-negative
                // number at this point; its range needs the lane length and is checked in Within.
                if (*field == 0 ? !Whole(false, piece.Idx) : !Name(PLAYER_NAMES, target)) {
                    return false;
                }
                if (*field == 1) piece.TargetColor = static_cast<PlayerType>(target);
            } while (Take(','));
            // 3 is both bits together, so the keys may come in either order but neither may be
            // missing.
            return Take('}') && seen == 3;
        });
    }
    bool Field(int field, StageData& out) {
        int goal;
        // Sends the reader to the parser for the field's own type; the number is the field's
        // position in FIELDS.
        switch (field) {
            case FIRST_DIRECTIONS:
                return Directions(out.FirstDirections);
            case SECOND_DIRECTIONS:
                return Directions(out.SecondDirections);
            case FIRST_POS_OFFSET:
                return Offset(out.FirstPosOffset);
            case COLORS:
                // Takes a list of any length; the minimum of two colours is checked once the stage
                // is complete.
                return List([&] { return Color(out.Colors.emplace_back()); });
            case BACKGROUND_COLOR:
                return Color(out.BackgroundColor);
            case FIRST_CHECK_POINTS:
                return Gimmicks(out.FirstCheckPoints);
            case SECOND_CHECK_POINTS:
                return Gimmicks(out.SecondCheckPoints);
            case FIRST_HOVER_CHECK_POINTS:
                return Gimmicks(out.FirstHoverCheckPoints);
            case SECOND_HOVER_CHECK_POINTS:
                return Gimmicks(out.SecondHoverCheckPoints);
            default:  // FIRST_LANE_GOAL
                if (!Name(PLAYER_NAMES, goal)) return false;
                out.FirstLaneGoal = static_cast<PlayerType>(goal);
                return true;
        }
    }
    bool Stage(StageData& out) {
        if (!Take('{')) return false;
        unsigned seen = 0;
        do {
            std::string_view key;
            if (!String(key) || !Take(':')) return false;
            const std::optional<int> field = NameIndex(key, FIELDS);
            // The same bit per field as in Gimmicks, here over ten names. A repeated field gives
            // up instead of overwriting or extending what was read.
            if (!field || (seen & (1u << *field))) return false;
            seen |= 1u << *field;
            if (!Field(*field, out)) return false;
        } while (Take(','));
        // Ten fields make the full mask 1023, so every field has been read before KeepsTheRules
        // compares them.
        return Take('}') && seen == (1u << FIELDS.size()) - 1 && KeepsTheRules(out);
    }

    // The rules that span fields, which the fields' order keeps from being checked on the way.
    static bool KeepsTheRules(const StageData& stage) {
        const size_t steps = stage.FirstDirections.size();
        const int n = static_cast<int>(steps);
        // The lanes are compared first, so the ranges that follow are measured against a length
        // both lanes share and that is at least 1.
        return steps > 0 && stage.SecondDirections.size() == steps && stage.Colors.size() >= 2 &&
               Within(stage.FirstCheckPoints, 0, n) && Within(stage.SecondCheckPoints, 0, n) &&
               Within(stage.FirstHoverCheckPoints, 1, n) &&
               Within(stage.SecondHoverCheckPoints, 1, n);
    }
    static bool Within(const std::vector<FloorGimmickData>& pieces, int lowest, int n) {
        // The same room as in StageReader: with 3 steps, 4 places counting from 0 or 3 counting
        // from 1.
        if (pieces.size() > static_cast<size_t>(n - lowest + 1)) return false;
        for (const FloorGimmickData& piece : pieces) {
            // Both ends belong to the range: with 3 steps, Idx 3 is the last tile and still
            // accepted.
            if (piece.Idx < lowest || piece.Idx > n) return false;
        }
        return true;
    }

    std::string_view text;
    size_t at = 0;
};

StageFileLoader::Result Rejected(std::string message) {
    // Carries only the message; the stages and the text stay as a new Result has them.
    StageFileLoader::Result result;
    result.error = std::move(message);
    return result;
}

StageFileLoader::Result TooLarge(const std::string& name) {
    // Builds the failure that a file read would have reported, so text handed over directly gets
    // the same wording as a file that is too large.
    engine::FileContents tooLarge;
    tooLarge.failure = engine::FileContents::Failure::TOO_LARGE;
    return Rejected(name + ": " +
                    tooLarge.Problem(StageFileLoader::FILE_KIND, StageFileLoader::MAX_FILE_BYTES));
}

}  // namespace

StageFileLoader::Result StageFileLoader::LoadFile(const std::filesystem::path& file) {
    // The limit is passed to the read itself, so an oversized file is reported as a read problem
    // before any parsing.
    const engine::FileContents read = engine::FileContents::Read(file, MAX_FILE_BYTES);
    if (!read.ok()) {
        return Rejected(engine::Utf8::Printable(file.string()) + ": " +
                        read.Problem(FILE_KIND, MAX_FILE_BYTES));
    }
    return Parse(read.bytes, file.string());
}

StageFileLoader::Result StageFileLoader::Parse(std::string_view text, const std::string& fileName) {
    // Checked here as well because the text need not have come through LoadFile.
    if (text.size() > MAX_FILE_BYTES) return TooLarge(engine::Utf8::Printable(fileName));
    std::optional<std::vector<StageData>> stages = DirectReader(text).Read();
    // Giving up is not yet an error. A file with escapes, fractions or non-ASCII strings may still
    // be accepted there, and a broken one gets its message there.
    if (!stages) return ParseDocument(text, fileName);
    Result result;
    result.stages = StageListData(std::move(*stages));
    result.text = text;
    return result;
}

StageFileLoader::Result StageFileLoader::ParseDocument(std::string_view text,
                                                       const std::string& fileName) {
    const std::string name = engine::Utf8::Printable(fileName);
    const char* shape = "the file must be one object, {\"stages\": [ stage, … ]}";
    // Repeats the check made in Parse, so the limit holds for this function on its own.
    if (text.size() > MAX_FILE_BYTES) return TooLarge(name);
    // Text with nothing but white space gets a message of its own instead of a syntax error; empty
    // text ends here as well.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Rejected(name + ": is empty; " + shape);
    }
    // Has to come before the parse, since building, walking and destroying deeply nested values is
    // what the limit is there to prevent.
    if (const std::optional<std::string> where = TooDeep(text)) {
        return Rejected(name + ": " + *where + ": lists and objects nest at most " +
                        std::to_string(MAX_DEPTH) + " deep (a stage file needs 5)");
    }
    // With exceptions turned off, a syntax error yields a discarded value, which carries no
    // reason.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // A second pass keeps the first parse error, with its position.
        engine::JsonSyntaxCheck check(MAX_DEPTH);
        check.Check(text);
        return Rejected(name + ": not valid JSON: " +
                        engine::Utf8::Printable(check.syntaxError(), MAX_PARSE_MESSAGE));
    }
    if (!doc.is_object()) return Rejected(name + ": " + shape);
    // An unknown key is reported before a missing "stages", so a misspelt key is shown as written.
    for (const auto& item : doc.items()) {
        if (item.key() != STAGES_KEY) {
            return Rejected(name + ": " + QuoteKey(item.key()) + ": unknown field; " + shape);
        }
    }
    // Needed before the const lookup below, which requires the key to exist.
    if (!doc.contains(STAGES_KEY)) return Rejected(name + ": stages: missing; " + shape);
    const json& list = doc[STAGES_KEY];
    // Refusing an empty list here matches the direct reader, which needs at least one stage.
    if (!list.is_array() || list.empty()) {
        return Rejected(name + ": stages: must be a non-empty list of stages, not " + Quote(list));
    }
    if (list.size() > MAX_STAGES) {
        return Rejected(name + ": stages: has " + std::to_string(list.size()) +
                        " stages; a file holds at most " + std::to_string(MAX_STAGES));
    }
    // Sized once after the limit check, so entry i of the file is read into slot i.
    std::vector<StageData> stages(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // A new reader for each stage, because the index in its messages is fixed when it is
        // built.
        StageReader reader(name, i);
        std::string error = reader.Read(list[i], stages[i]);
        // The first broken stage ends the load; the stages read before it are dropped, so a file
        // is taken whole or not at all.
        if (!error.empty()) return Rejected(std::move(error));
    }
    Result result;
    result.stages = StageListData(std::move(stages));
    result.text = text;
    return result;
}

std::string StageFileLoader::Canonical(std::string_view text) {
    // Parsing and writing back drops the spacing between tokens and puts object keys in sorted
    // order, so two texts that differ only in layout or field order give the same string. The
    // order within lists is kept. Text that does not parse raises no exception here.
    return json::parse(text, nullptr, false).dump();
}

}  // namespace lockstep
