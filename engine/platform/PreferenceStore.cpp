#include "engine/platform/PreferenceStore.h"

#include "engine/core/Hex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine {

namespace {

std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatFromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Floats compare by bits so that -0, 0 and NaN payloads count as distinct values.
bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return FloatBits(*f) == FloatBits(std::get<float>(b));
    return a == b;
}

std::string ErrnoText(int errnum) {
    return std::generic_category().message(errnum);
}

std::string FailedStep(const std::string& path, const char* step, int errnum) {
    return path + ": cannot " + step + ": " + ErrnoText(errnum);
}

// Bytes from 0x80 up stay raw so UTF-8 text remains readable; control bytes are escaped so every
// entry stays on one line.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    char escape[5];
                    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(byte));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Reads a quoted string from the front of `rest` and consumes it; returns an error or "".
std::string Unquote(std::string_view& rest, std::string& out) {
    if (rest.empty() || rest.front() != '"') return "expected a quoted string";
    std::size_t i = 1;
    while (i < rest.size() && rest[i] != '"') {
        const auto byte = static_cast<unsigned char>(rest[i]);
        if (byte < 0x20 || byte == 0x7f) return "control byte inside quotes must be escaped";
        if (rest[i] != '\\') {
            out += rest[i++];
            continue;
        }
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
                const int byte = i + 1 < rest.size() ? engine::Hex::Byte(rest[i], rest[i + 1]) : -1;
                if (byte < 0) return "\\x must be followed by two hex digits";
                out += static_cast<char>(byte);
                i += 2;
                break;
            }
            default:
                return std::string("unknown escape \\") + kind;
        }
    }
    if (i >= rest.size()) return "missing closing quote";
    rest.remove_prefix(i + 1);
    return {};
}

// Takes the text up to the next space (or the end) off the front of `rest`.
std::string_view TakeWord(std::string_view& rest) {
    const std::string_view word = rest.substr(0, rest.find(' '));
    rest.remove_prefix(word.size());
    return word;
}

bool TakeSpace(std::string_view& rest) {
    if (rest.empty() || rest.front() != ' ') return false;
    rest.remove_prefix(1);
    return true;
}

// Parses a value of a known type from the front of `rest`; returns an error or "".
std::string ParseValue(std::string_view type, std::string_view& rest,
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
        if (word.empty() || status != std::errc() || stop != end) {
            return "'" + std::string(word) + "' is not a whole number in int range";
        }
        value = number;
        return {};
    }
    std::uint32_t bits = 0;
    const bool prefixed = word.size() == 10 && word.substr(0, 2) == "0x";
    const auto [stop, status] = std::from_chars(word.data() + (prefixed ? 2 : 0), end, bits, 16);
    if (!prefixed || status != std::errc() || stop != end) {
        return "'" + std::string(word) + "' is not a float's bits (0x and 8 hex digits)";
    }
    value = FloatFromBits(bits);
    return {};
}

// Parses `type "key" value [# note]` into `out`; returns an error or "".
std::string ParseEntry(std::string_view line, PreferenceStore::Values& out) {
    const std::string_view type = TakeWord(line);
    if (type != "int" && type != "float" && type != "string") {
        return "unknown type '" + std::string(type) + "' (expected int, float or string)";
    }
    std::string key;
    if (!TakeSpace(line)) return "expected a type, a quoted key and a value";
    if (std::string error = Unquote(line, key); !error.empty()) return "key: " + error;
    if (!TakeSpace(line)) return "expected a space after the key";
    PreferenceStore::Value value;
    if (std::string error = ParseValue(type, line, value); !error.empty()) return error;
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (!line.empty() && line.front() != '#') return "unexpected text after the value";
    if (!out.emplace(key, std::move(value)).second) return "key " + Quote(key) + " appears twice";
    return {};
}

enum class ReadStatus { OK, MISSING, FAILED };

ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::MISSING;
        error = "cannot open: " + ErrnoText(errno);
        return ReadStatus::FAILED;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            error = "cannot read: " + ErrnoText(errno);
            ::close(fd);
            return ReadStatus::FAILED;
        }
    }
    ::close(fd);
    return ReadStatus::OK;
}

// Writes `text` to `path` and flushes it to the disk; on failure nothing is left at `path` that
// this call created. Returns an error or "".
std::string WriteDurably(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FailedStep(path, "create", errno);
    std::size_t done = 0;
    std::string error;
    while (done < text.size() && error.empty()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote >= 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (errno != EINTR) {
            error = FailedStep(path, "write", errno);
        }
    }
    if (error.empty() && ::fsync(fd) != 0) error = FailedStep(path, "flush", errno);
    // Some file systems report write errors only when the file is closed.
    if (::close(fd) != 0 && error.empty()) error = FailedStep(path, "close", errno);
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}

// Makes the rename itself survive a power cut. File systems that cannot sync folders say EINVAL;
// there is nothing more to do on those.
std::string SyncFolder(const std::filesystem::path& folder) {
    const std::string name = folder.empty() ? "." : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FailedStep(name, "open folder", errno);
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL) error = FailedStep(name, "flush folder", errno);
    ::close(fd);
    return error;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::ostream& errors)
    : file(std::move(file)), errors(errors) {}

void PreferenceStore::Load() {
    values.clear();
    dirty = false;
    protectFile = false;
    std::string text;
    std::string problem;
    switch (ReadWholeFile(file, text, problem)) {
        case ReadStatus::MISSING:
            return;
        case ReadStatus::FAILED:
            break;
        case ReadStatus::OK: {
            Values loaded;
            problem = Parse(text, loaded);
            if (problem.empty()) {
                values = std::move(loaded);
                return;
            }
        }
    }
    MoveAside(problem);
}

std::string PreferenceStore::Parse(std::string_view text, Values& out) const {
    int lineNumber = 0;
    bool ended = false;
    while (!text.empty()) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::size_t lineEnd = text.find('\n');
        if (lineEnd == std::string_view::npos) return where + "cut off before the end of the line";
        const std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd + 1);
        if (ended) return where + "nothing may follow '" + std::string(END_LINE) + "'";
        if (lineNumber == 1) {
            if (line != HEADER_LINE) return where + "expected '" + std::string(HEADER_LINE) + "'";
        } else if (line == END_LINE) {
            ended = true;
        } else if (!line.empty() && line.front() != '#') {
            if (std::string error = ParseEntry(line, out); !error.empty()) return where + error;
        }
    }
    if (lineNumber == 0) return "file is empty";
    if (!ended) return "file stops before its '" + std::string(END_LINE) + "' line (truncated)";
    return {};
}

std::string PreferenceStore::Serialize() const {
    std::ostringstream out;
    // The decimal note must not depend on the player's locale.
    out.imbue(std::locale::classic());
    out.precision(9);
    out << HEADER_LINE << '\n'
        << "# Written by the game. A float is kept as its exact bits; the number after '#' is only"
           " for reading.\n";
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            out << "int " << Quote(key) << ' ' << *number << '\n';
        } else if (const float* real = std::get_if<float>(&value)) {
            char bits[11];
            std::snprintf(bits, sizeof bits, "0x%08" PRIx32, FloatBits(*real));
            out << "float " << Quote(key) << ' ' << bits << " # " << *real << '\n';
        } else {
            out << "string " << Quote(key) << ' ' << Quote(std::get<std::string>(value)) << '\n';
        }
    }
    out << END_LINE << '\n';
    return out.str();
}

void PreferenceStore::MoveAside(const std::string& problem) {
    const std::string original = file.string();
    std::string aside;
    int failure = EEXIST;
    for (int n = 1; n <= MAX_ASIDE_FILES && failure == EEXIST; ++n) {
        aside = original + ASIDE_SUFFIX + std::to_string(n);
        struct stat info;
        // Never rename over an earlier bad copy: each one may be the player's only record.
        if (::lstat(aside.c_str(), &info) != 0) failure = errno == ENOENT ? 0 : errno;
    }
    if (failure == 0 && ::rename(original.c_str(), aside.c_str()) != 0) failure = errno;
    errors << original << ": " << problem;
    if (failure == 0) {
        errors << "; moved it to " << aside << " and started from defaults\n";
    } else {
        protectFile = true;
        errors << "; could not move it aside (" << ErrnoText(failure)
               << "), so it is left as it is and the game starts from defaults without saving\n";
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

template <class T>
T PreferenceStore::Get(std::string_view key, T fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const T* stored = std::get_if<T>(&found->second);
    return stored ? *stored : fallback;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else if (!SameValue(found->second, value)) {
        found->second = std::move(value);
    } else {
        // Games often write the same setting every frame; that must not cost a save.
        return;
    }
    dirty = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

PreferenceStore::SaveResult PreferenceStore::Save() {
    const std::string target = file.string();
    if (protectFile) {
        return {false,
                target + ": not saving over an unreadable store that could not be moved aside"};
    }
    const std::filesystem::path folder = file.parent_path();
    std::error_code folderError;
    if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
    if (folderError) return {false, folder.string() + ": cannot create: " + folderError.message()};

    // The temp file sits beside the store so the rename never crosses file systems.
    const std::string temp = target + TEMP_SUFFIX;
    if (std::string error = WriteDurably(temp, Serialize()); !error.empty()) return {false, error};
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int errnum = errno;
        ::unlink(temp.c_str());
        return {false, FailedStep(target, "replace", errnum)};
    }
    if (std::string error = SyncFolder(folder); !error.empty()) return {false, error};
    dirty = false;
    return {};
}

PreferenceStore::SaveResult PreferenceStore::SaveIfChanged() {
    if (!dirty) return {};
    return Save();
}

}  // namespace engine
