#include "engine/platform/ArgumentValues.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Moves past a run of digits; false when there is none.
bool SkipDigits(const std::string& text, size_t& i) {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
}

// The grammar is checked here so that strtod and strtol, which are lenient, only ever see
// text that means the same to every reader.
bool IsDecimal(const std::string& text, bool fraction) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    if (!SkipDigits(text, i)) return false;
    if (fraction && i < text.size() && text[i] == '.') {
        ++i;
        if (!SkipDigits(text, i)) return false;
    }
    if (fraction && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!SkipDigits(text, i)) return false;
    }
    return i == text.size();
}

}  // namespace

bool ArgumentValues::ParseNumber(const std::string& text, double& out) {
    if (!IsDecimal(text, true)) return false;
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v)) return false;  // too large for a double
    out = v;
    return true;
}

bool ArgumentValues::ParseInt(const std::string& text, int& out) {
    if (!IsDecimal(text, false)) return false;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ArgumentValues::ParseTimedName(const std::string& text, std::string& name, double& time) {
    const size_t at = text.rfind('@');
    double t = 0;
    if (at == std::string::npos || at == 0 || !ParseNumber(text.substr(at + 1), t) || t < 0) {
        return false;
    }
    name = text.substr(0, at);
    time = t;
    return true;
}

}  // namespace engine
