/*
 * Turns typed preferences into a JSON document and back, and still reads the older line format.
 * Read picks ReadLines or ReadDocument by the first line; ReadDocument runs JsonSyntaxCheck before
 * it builds a document, then checks the shape and passes the entries to ReadEntry. The parsing
 * helpers that return a string report errors that way: empty means success, and ReadLines or
 * ReadDocument puts the position in front. Entries go straight into out, so an error halfway
 * leaves the earlier ones there.
 */
#include "engine/platform/PreferenceFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Hex.h"
#include "engine/core/Utf8.h"
#include "engine/platform/JsonSyntaxCheck.h"

namespace engine {

namespace {

using nlohmann::json;

std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    // memcpy copies the representation, where a pointer cast would break the aliasing rules; 1.0f
    // gives 0x3f800000.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatFromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Well-formed UTF-8 as JSON requires it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int follow = 0;
        // low and high bound just the first byte after the lead; later ones take 0x80 to 0xbf.
        // Narrowing them shuts out overlong forms, surrogates and values past U+10FFFF: ed a0 80
        // would be U+D800 and fails because 0xa0 is above 0x9f.
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            // The range starts at 0xc2 because 0xc0 and 0xc1 could only begin overlong forms of
            // ASCII.
            follow = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            follow = 2;
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            follow = 3;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        // The lead and its followers must all fit: with 2 bytes left and follow at 2, the cut-off
        // sequence is refused before the loop reads past the end.
        if (text.size() - i <= static_cast<std::size_t>(follow)) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xbf)) return false;
        }
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

// BytesFromHex undoes this: the bytes ff 00 become "ff00", high digit first.
std::string HexBytes(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast, a byte such as 0xff could be a negative char and index before DIGITS.
        const auto byte = static_cast<unsigned char>(c);
        out += DIGITS[byte >> 4];
        out += DIGITS[byte & 0xf];
    }
    return out;
}

std::optional<std::string> BytesFromHex(std::string_view hex) {
    // An odd length leaves a digit without a partner, while empty text is valid and gives an empty
    // string.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int byte = Hex::Byte(hex[i], hex[i + 1]);
        if (byte < 0) return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

// Never throws: text that is not UTF-8 never reaches here from the writer, and messages take
// the replacement character.
template <class Json>
std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A key or a value as one short printable line of valid UTF-8, in JSON quotes: stray bytes,
// DEL and the other controls escaped, never passed to the terminal.
std::string Excerpt(std::string_view text, std::size_t max = PreferenceFormat::MAX_EXCERPT) {
    return Utf8::Quote(text, max);
}

// "0x" and 8 hex digits: a float's bits, in either format.
std::optional<float> FloatFromBitsText(std::string_view text) {
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    const bool prefixed = text.size() == 10 && text.substr(0, 2) == "0x";
    // from_chars does not accept a "0x" prefix, so it is skipped by hand. Length 10 together with
    // stop == end demands exactly eight digits: "0x3fc00000" gives 1.5.
    const auto [stop, status] = std::from_chars(text.data() + (prefixed ? 2 : 0), end, bits, 16);
    if (!prefixed || status != std::errc() || stop != end) return std::nullopt;
    return FloatFromBits(bits);
}

// The bytes of the JSON string `field`, as they are or spelled in hex.
std::string ReadText(const json& field, std::string_view name, bool hex, std::string& out) {
    if (!field.is_string()) {
        return std::string(name) + " must be a string, not " + field.type_name();
    }
    const std::string& text = field.get_ref<const std::string&>();
    if (!hex) {
        out = text;
        return {};
    }
    std::optional<std::string> bytes = BytesFromHex(text);
    if (!bytes) return std::string(name) + " must be pairs of hex digits";
    out = std::move(*bytes);
    return {};
}

std::string ReadInt(const json& field, PreferenceStore::Value& value) {
    constexpr const char* RULE = "int must be a whole number from -2147483648 to 2147483647";
    if (field.is_number_unsigned()) {
        // Compared as unsigned first, because a value above INT64_MAX would wrap in the int64 read
        // below: 18446744073709551615 would become -1 and pass the range check.
        if (field.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return RULE;
    } else if (!field.is_number_integer()) {
        // The parser stores 1.0 as a floating-point number, so it is refused although it is whole.
        return RULE;
    }
    const std::int64_t number = field.get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return RULE;
    value = static_cast<int>(number);
    return {};
}

std::string ReadFloat(const json& field, PreferenceStore::Value& value) {
    if (field.is_number()) {
        const double number = field.get<double>();
        // The range is checked before the cast, since converting a double beyond float's range is
        // undefined; 1e39 stops here. Written as a negation, the test would refuse NaN too.
        if (!(std::fabs(number) <= FLT_MAX)) return "float is beyond the range of a float";
        value = static_cast<float>(number);
        return {};
    }
    // Write uses the bits for infinities and NaN, but a finite float spelled this way is accepted
    // as well.
    const std::optional<float> bits =
        field.is_string() ? FloatFromBitsText(field.get_ref<const std::string&>()) : std::nullopt;
    if (!bits) return "float must be a number or its bits as \"0x\" and 8 hex digits";
    value = *bits;
    return {};
}

// The first of `names` that `entry` has, or nullptr.
const char* FirstField(const json& entry, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (entry.contains(name)) return name;
    }
    return nullptr;
}

std::string ReadKey(const json& entry, std::string& key) {
    const char* name = FirstField(entry, {"key", "keyBytes"});
    if (name == nullptr) return "has neither \"key\" nor \"keyBytes\"";
    // The string_view makes this compare characters; two plain pointers would compare addresses.
    return ReadText(entry[name], name, name == std::string_view("keyBytes"), key);
}

std::string ReadValue(const json& entry, PreferenceStore::Value& value) {
    const char* name = FirstField(entry, {"int", "float", "string", "bytes"});
    if (name == nullptr) return "has no value (\"int\", \"float\", \"string\" or \"bytes\")";
    // On a const json, operator[] requires the field to exist, which FirstField has just
    // established.
    const json& field = entry[name];
    if (name == std::string_view("int")) return ReadInt(field, value);
    if (name == std::string_view("float")) return ReadFloat(field, value);
    std::string text;
    std::string error = ReadText(field, name, name == std::string_view("bytes"), text);
    // Assigned even after an error, when text is still empty; ReadEntry then drops the value.
    value = std::move(text);
    return error;
}

std::string ReadEntry(const json& entry, PreferenceStore::Values& out) {
    if (!entry.is_object()) return std::string("must be an object, not ") + entry.type_name();
    // With ReadKey matching one field and ReadValue another, a count of two leaves no room for
    // extras: "int" and "float" beside a key make three and fail here.
    if (entry.size() != 2) return "must have exactly two fields, a key and a value";
    std::string key;
    if (std::string error = ReadKey(entry, key); !error.empty()) return error;
    PreferenceStore::Value value;
    if (std::string error = ReadValue(entry, value); !error.empty()) return error;
    // emplace reports false for a key already present, so a repeat is an error and not a silent
    // overwrite. key is not moved, because the message still quotes it.
    if (!out.emplace(key, std::move(value)).second) return "key " + Excerpt(key) + " appears twice";
    return {};
}

// Line format: quoted strings from the front of `rest`; returns an error or "".
std::string Unquote(std::string_view& rest, std::string& out) {
    // rest advances only on success, while text decoded before an error stays in out.
    if (rest.empty() || rest.front() != '"') return "expected a quoted string";
    std::size_t i = 1;
    while (i < rest.size() && rest[i] != '"') {
        const auto byte = static_cast<unsigned char>(rest[i]);
        // Bytes from 0x80 up are let through unescaped and are not checked as UTF-8, since a key
        // or string may hold any bytes.
        if (byte < 0x20 || byte == 0x7f) return "control byte inside quotes must be escaped";
        if (rest[i] != '\\') {
            out += rest[i++];
            continue;
        }
        // A backslash at the very end has no escape letter after it to read.
        if (i + 1 >= rest.size()) return "missing closing quote";
        const char kind = rest[i + 1];
        i += 2;
        switch (kind) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // i is already past the x. The bounds test runs first, so a line that ends after
                // one digit gives -1 instead of a read past the end.
                const int byte = i + 1 < rest.size() ? Hex::Byte(rest[i], rest[i + 1]) : -1;
                if (byte < 0) return "\\x must be followed by two hex digits";
                out += static_cast<char>(byte);
                i += 2;
                break;
            }
            default:
                return "unknown escape " + Excerpt(std::string("\\") + kind);
        }
    }
    if (i >= rest.size()) return "missing closing quote";
    // Removes the closing quote too: from "a\x41" 3 the result is aA, and rest keeps the space and
    // the 3.
    rest.remove_prefix(i + 1);
    return {};
}

// Takes the text up to the next space (or the end) off the front of `rest`.
std::string_view TakeWord(std::string_view& rest) {
    // Without a space, find returns npos and substr takes all that is left. The space itself stays
    // for TakeSpace, and a leading space gives an empty word.
    const std::string_view word = rest.substr(0, rest.find(' '));
    rest.remove_prefix(word.size());
    return word;
}

bool TakeSpace(std::string_view& rest) {
    if (rest.empty() || rest.front() != ' ') return false;
    // Takes a single space; a second one would stay in front and make the quoted string or number
    // after it fail.
    rest.remove_prefix(1);
    return true;
}

// Line format: a value of a known type from the front of `rest`; returns an error or "".
std::string ParseLineValue(std::string_view type, std::string_view& rest,
                           PreferenceStore::Value& value) {
    if (type == "string") {
        std::string text;
        std::string error = Unquote(rest, text);
        value = std::move(text);
        return error;
    }
    const std::string_view word = TakeWord(rest);
    const char* end = word.data() + word.size();
    if (type == "int") {
        int number = 0;
        const auto [stop, status] = std::from_chars(word.data(), end, number);
        // Overflow shows in status and trailing characters in stop, so 2147483648 and 12a both
        // fail.
        if (word.empty() || status != std::errc() || stop != end) {
            return Excerpt(word) + " is not a whole number in int range";
        }
        value = number;
        return {};
    }
    const std::optional<float> bits = FloatFromBitsText(word);
    if (!bits) return Excerpt(word) + " is not a float's bits (0x and 8 hex digits)";
    value = *bits;
    return {};
}

// Line format: `type "key" value [# note]` into `out`; returns an error or "".
std::string ParseLine(std::string_view line, PreferenceStore::Values& out) {
    // line is this function's own view, and the helpers cut their parts off its front, so the
    // steps must follow the order of the text.
    const std::string_view type = TakeWord(line);
    if (type != "int" && type != "float" && type != "string") {
        return "unknown type " + Excerpt(type) + " (expected int, float or string)";
    }
    std::string key;
    if (!TakeSpace(line)) return "expected a type, a quoted key and a value";
    if (std::string error = Unquote(line, key); !error.empty()) return "key: " + error;
    if (!TakeSpace(line)) return "expected a space after the key";
    PreferenceStore::Value value;
    if (std::string error = ParseLineValue(type, line, value); !error.empty()) return error;
    // When nothing but spaces is left, find_first_not_of returns npos, which min turns into the
    // whole length. A note after a number needs a space before it, since TakeWord would read 3#x
    // as one word.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (!line.empty() && line.front() != '#') return "unexpected text after the value";
    if (!out.emplace(key, std::move(value)).second) return "key " + Excerpt(key) + " appears twice";
    return {};
}

}  // namespace

// headerLine uses this->name because the plain name is the parameter, already moved from. This
// relies on name being declared before headerLine in the class.
PreferenceFormat::PreferenceFormat(std::string name)
    : name(std::move(name)), headerLine(this->name + " 1") {}

std::string PreferenceFormat::Write(const PreferenceStore::Values& values) const {
    std::string out = "{\"format\":" + Dump(json(name)) +
                      ",\"version\":" + std::to_string(VERSION) + ",\"entries\":[";
    // Written before an entry and not after it, so the last one has no trailing comma, which JSON
    // forbids.
    const char* separator = "\n";
    for (const auto& [key, value] : values) {
        // Ordered, so each line reads key first.
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        // Tested here because Dump would replace the stray bytes, and two different keys could
        // then read back as one.
        if (IsUtf8(key)) {
            entry["key"] = key;
        } else {
            entry["keyBytes"] = HexBytes(key);
        }
        if (const int* number = std::get_if<int>(&value)) {
            entry["int"] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            // Room for "0x", eight digits and the terminating null.
            char bits[11];
            std::snprintf(bits, sizeof bits, "0x%08x", static_cast<unsigned>(FloatBits(*real)));
            // Widening a finite float to double is exact, so the cast in ReadFloat restores the
            // same float.
            entry["float"] = std::isfinite(*real)
                                 ? nlohmann::ordered_json(static_cast<double>(*real))
                                 : nlohmann::ordered_json(bits);
        } else if (const std::string& text = std::get<std::string>(value); IsUtf8(text)) {
            entry["string"] = text;
        } else {
            entry["bytes"] = HexBytes(text);
        }
        out += separator + Dump(entry);
        separator = ",\n";
    }
    return out + "\n]}\n";
}

std::string PreferenceFormat::Read(std::string_view text, PreferenceStore::Values& out) const {
    out.clear();
    if (text.empty()) return "file is empty";
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    // The match is exact: a header with a trailing space or carriage return goes to ReadDocument
    // instead.
    if (firstLine == headerLine) return ReadLines(text, out);
    return ReadDocument(text, out);
}

std::string PreferenceFormat::ReadDocument(std::string_view text,
                                           PreferenceStore::Values& out) const {
    // Syntax and nesting first: a store of a million brackets costs one pass and a counter.
    engine::JsonSyntaxCheck check(MAX_DEPTH);
    if (!check.Check(text)) {
        if (check.tooDeep()) return "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        // The parser quotes the token it stopped at, which may be long or not UTF-8.
        return "not valid JSON: " + Utf8::Printable(check.syntaxError(), 4 * MAX_EXCERPT);
    }
    // With exceptions off, a failed parse would give a discarded value, which the is_object test
    // below refuses.
    const json doc = json::parse(text, nullptr, false);
    const std::string shape = "the file must be {\"format\": " + Excerpt(name) +
                              ", \"version\": " + std::to_string(VERSION) + ", \"entries\": [...]}";
    if (!doc.is_object()) return shape;
    for (const auto& item : doc.items()) {
        const std::string& field = item.key();
        if (field != "format" && field != "version" && field != "entries") {
            return Excerpt(field) + ": unknown field; " + shape;
        }
    }
    const auto format = doc.find("format");
    // The end() test must come first, as a missing field leaves nothing to dereference.
    if (format == doc.end() || !format->is_string() || *format != name) return "format: " + shape;
    const auto version = doc.find("version");
    // A version of 2.0 is refused, because is_number_integer is false for a number stored as
    // floating point.
    if (version == doc.end() || !version->is_number_integer() || *version != VERSION) {
        return "version: " + shape;
    }
    const auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_array()) return "entries: " + shape;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        if (std::string error = ReadEntry((*entries)[i], out); !error.empty()) {
            // Entries count from 0, so a fault in the second one is reported at entries[1].
            return "entries[" + std::to_string(i) + "]: " + error;
        }
    }
    return {};
}

std::string PreferenceFormat::ReadLines(std::string_view text, PreferenceStore::Values& out) const {
    int lineNumber = 0;
    bool ended = false;
    while (!text.empty()) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::size_t lineEnd = text.find('\n');
        // The newline is required on the last line too, so a file cut inside or right after "end"
        // is refused.
        if (lineEnd == std::string_view::npos) return where + "cut off before the end of the line";
        const std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd + 1);
        // Tested before blank lines and notes are skipped, so even those are errors after the end
        // line.
        if (ended) return where + "nothing may follow '" + std::string(END_LINE) + "'";
        if (lineNumber == 1) continue;  // the header, checked by Read
        if (line == END_LINE) {
            // The loop goes on instead of returning here, so that text after the end line is
            // noticed.
            ended = true;
        } else if (!line.empty() && line.front() != '#') {
            if (std::string error = ParseLine(line, out); !error.empty()) return where + error;
        }
    }
    // Catches a file cut exactly between two lines, which the newline test above lets through.
    if (!ended) return "file stops before its '" + std::string(END_LINE) + "' line (truncated)";
    return {};
}

}  // namespace engine
