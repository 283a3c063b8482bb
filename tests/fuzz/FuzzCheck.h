#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Utf8.h"

namespace lockstep::fuzz {

/// Longest refusal: every message quotes its input cut short, two quotes of 80 characters at
/// most, each character escaped to at most 6 bytes (\u001d), and the rule.
constexpr std::size_t MAX_MESSAGE_BYTES = 2048;

/// Stops the run as a crash, so libFuzzer keeps the input that broke the rule.
[[noreturn]] inline void Broken(const char* rule, const std::string& detail) {
    std::fprintf(stderr, "fuzz: %s: %s\n", rule, detail.c_str());
    std::abort();
}

inline void Require(bool held, const char* rule, const std::string& detail = {}) {
    if (!held) Broken(rule, detail);
}

/// A refusal is one short printable line that starts with `prefix`.
inline void RequireOneMessage(const std::string& message, std::string_view prefix) {
    Require(!message.empty(), "a refusal without a message");
    Require(message.size() <= MAX_MESSAGE_BYTES, "a refusal longer than a line", message);
    Require(engine::Utf8::Printable(message) == message,
            "a refusal that is not one printable UTF-8 line", message);
    Require(message.compare(0, prefix.size(), prefix) == 0, "a refusal not naming its source",
            message);
}

}  // namespace lockstep::fuzz
