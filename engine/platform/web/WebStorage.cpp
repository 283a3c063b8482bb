/*
 * Keeps one string of bytes under one localStorage key, through three JavaScript functions that
 * C++ calls with pointers into the WebAssembly heap. Each byte becomes one character with a code
 * from 0 to 255, so reading has to check that every character still fits a byte. JavaScript
 * exceptions are caught inside those functions and come back as negative codes plus a message in
 * the caller's buffer, which the class turns into its result types.
 */
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

// JavaScript, which the C++ layout would break.
// clang-format off
// Results below 0 are failures: -1 nothing stored, -2 storage refused, -3 not bytes, -4 too
// large for `room`. `error` gets what the browser said, at most 255 bytes.
EM_JS(int, lockstep_storage_read, (const char* key, char* out, int room, char* error), {
    let value;
    try {
        value = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        // The limit of 256 counts the terminating zero, so the caller's buffer must hold at least
        // ERROR_ROOM bytes.
        stringToUTF8(String(e), error, 256);
        return -2;
    }
    if (value == null) return -1;
    if (value.length > room) return -4;
    for (let i = 0; i < value.length; ++i) {
        const byte = value.charCodeAt(i);
        // Bytes before the bad character are already in `out` by now, so on failure the caller
        // must not use the buffer.
        if (byte > 255) return -3;
        HEAPU8[out + i] = byte;
    }
    return value.length;
});

// 0, or -2 with `error` set when the browser refuses.
EM_JS(int, lockstep_storage_write, (const char* key, const char* bytes, int size, char* error), {
    let value = "";
    for (let at = 0; at < size; at += 8192) {
        // Each byte of the chunk becomes a separate argument of fromCharCode, and engines limit
        // how many a call may take, hence pieces of 8192. A size of 20000 takes three: 8192, 8192
        // and 3616.
        value += String.fromCharCode.apply(
            null, HEAPU8.subarray(bytes + at, bytes + Math.min(size, at + 8192)));
    }
    try {
        localStorage.setItem(UTF8ToString(key), value);
    } catch (e) {
        stringToUTF8(String(e), error, 256);
        return -2;
    }
    return 0;
});

// Copies the key's value to `aside` unless that key is taken: 0 done, 1 taken, -2 refused.
EM_JS(int, lockstep_storage_move, (const char* key, const char* aside, char* error), {
    try {
        const to = UTF8ToString(aside);
        // An existing empty value also counts as taken, since only a missing key gives null.
        if (localStorage.getItem(to) != null) return 1;
        const from = UTF8ToString(key);
        // The copy must come before the removal: if setItem throws because storage is full, the
        // original key is still there.
        localStorage.setItem(to, localStorage.getItem(from) || "");
        localStorage.removeItem(from);
    } catch (e) {
        stringToUTF8(String(e), error, 256);
        return -2;
    }
    return 0;
});
// clang-format on

namespace engine {

namespace {

// Must match the 256 given to stringToUTF8 in the functions above.
constexpr int ERROR_ROOM = 256;

}  // namespace

std::string WebStorage::Name() const {
    return "localStorage[" + key + "]";
}

PreferenceStorage::ReadResult WebStorage::Read() {
    // The full MAX_BYTES are allocated up front because the JavaScript side writes straight into
    // this memory; the string is cut to the real length at the end.
    std::string bytes(MAX_BYTES, '\0');
    char error[ERROR_ROOM] = {};
    const int got =
        lockstep_storage_read(key.c_str(), bytes.data(), static_cast<int>(MAX_BYTES), error);
    // A missing key is no error. An empty stored value differs from it: that gives 0 and ends as
    // Found::BYTES with no bytes.
    if (got == -1) return {};
    const std::string unreadable = Name() + ": cannot be read: ";
    if (got == -2) return {Found::UNREADABLE, {}, unreadable + error};
    if (got == -3) {
        return {Found::UNREADABLE, {}, unreadable + "it holds characters that are not bytes"};
    }
    if (got == -4) {
        return {Found::UNREADABLE,
                {},
                unreadable + "it has more than the " + std::to_string(MAX_BYTES) +
                    " bytes a store may have"};
    }
    bytes.resize(static_cast<size_t>(got));
    return {Found::BYTES, std::move(bytes), {}};
}

PreferenceStorage::Outcome WebStorage::Write(std::string_view bytes) {
    char error[ERROR_ROOM] = {};
    if (lockstep_storage_write(key.c_str(), bytes.data(), static_cast<int>(bytes.size()), error) !=
        0) {
        return {false, Name() + ": cannot save: " + error};
    }
    return {};
}

PreferenceStorage::MovedAside WebStorage::MoveAside() {
    char error[ERROR_ROOM] = {};
    // Numbers are tried from 1 upwards, and only "taken" goes on to the next. A refusal ends the
    // search at once.
    for (int n = 1; n <= MAX_ASIDE_KEYS; ++n) {
        const std::string aside = key + ASIDE_SUFFIX + std::to_string(n);
        const int moved = lockstep_storage_move(key.c_str(), aside.c_str(), error);
        if (moved == 0) return {true, "localStorage[" + aside + "]", {}};
        if (moved < 0) return {false, {}, error};
    }
    return {
        false,
        {},
        "every " + key + ASIDE_SUFFIX + "N up to " + std::to_string(MAX_ASIDE_KEYS) + " is taken"};
}

}  // namespace engine
