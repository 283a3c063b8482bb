/*
 * Hands callers a stream that already carries the program's name.
 */
#include "engine/core/MessageLog.h"

#include <iostream>
#include <utility>

namespace engine {

MessageLog::MessageLog() : out(&std::cerr) {}

void MessageLog::SetProgram(std::string programName, std::ostream& stream) {
    name = std::move(programName);
    // Kept by address, so the stream must outlive its use.
    out = &stream;
}

std::ostream& MessageLog::Line() {
    if (!name.empty()) *out << name << ": ";
    return *out;
}

}  // namespace engine
