#include "engine/platform/ArgumentValues.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

bool ArgumentValues::ParseNumber(const std::string& text, double& out) {
    if (text.empty() || text[0] == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ArgumentValues::ParseInt(const std::string& text, int& out) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || v < INT_MIN || v > INT_MAX) return false;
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
