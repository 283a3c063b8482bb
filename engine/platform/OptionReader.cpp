/*
 * Reads options and their values through one cursor, index, which moves past each argument taken.
 * Next marks an argument as the option, and a following value read consumes the one after it. The
 * typed reads fetch through Text and then parse. A failure fills message, which makes Next return
 * false and so ends a loop over the options.
 */
#include "engine/platform/OptionReader.h"

#include "engine/core/Utf8.h"
#include "engine/platform/ArgumentValues.h"

namespace engine {

namespace {

// Arguments are outside text: quoted on one valid line, and short, whatever they hold.
constexpr size_t QUOTE_LIMIT = 80;

std::string Quoted(const std::string& argument) {
    return Utf8::Printable(argument, QUOTE_LIMIT);
}

}  // namespace

bool OptionReader::Next() {
    if (failed() || index >= args.size()) return false;
    // For the arguments "--size" and "60", optionIndex becomes 0 and index 1, so Text takes "60"
    // and the next option would be at 2.
    optionIndex = index++;
    return true;
}

bool OptionReader::Text(std::string& out, bool allowEmpty) {
    if (index >= args.size()) {
        message = program + ": " + Quoted(option()) + " needs a value";
        return false;
    }
    const std::string& value = args[index++];
    if (value.empty() && !allowEmpty) return Fail(value, "must not be empty");
    out = value;
    return true;
}

bool OptionReader::Number(double& out, double min, double max, const char* rule) {
    std::string text;
    // Allowing empty text keeps Text from answering "must not be empty", so the caller's rule
    // words the error.
    if (!Text(text, true)) return false;
    double v = 0;
    if (!ArgumentValues::ParseNumber(text, v) || v < min || v > max) return Fail(text, rule);
    out = v;
    return true;
}

bool OptionReader::Int(int& out, int min, const char* rule) {
    std::string text;
    if (!Text(text, true)) return false;
    int v = 0;
    if (!ArgumentValues::ParseInt(text, v) || v < min) return Fail(text, rule);
    out = v;
    return true;
}

bool OptionReader::TimedName(std::string& name, double& time) {
    std::string text;
    if (!Text(text, true)) return false;
    if (!ArgumentValues::ParseTimedName(text, name, time))
        return Fail(text, "must be NAME@SECONDS");
    return true;
}

bool OptionReader::TimedNumber(double& number, double& time) {
    std::string text;
    if (!Text(text, true)) return false;
    std::string value;
    // The part before the @ is taken as a name first and then parsed as a number.
    if (!ArgumentValues::ParseTimedName(text, value, time) ||
        !ArgumentValues::ParseNumber(value, number)) {
        return Fail(text, "must be NUMBER@SECONDS");
    }
    return true;
}

void OptionReader::Unknown() {
    message = program + ": unknown option " + Quoted(option()) + " (--help lists them)";
}

bool OptionReader::Fail(const std::string& value, const char* rule) {
    message = program + ": " + Quoted(option()) + " " + Quoted(value) + ": " + rule;
    return false;
}

}  // namespace engine
