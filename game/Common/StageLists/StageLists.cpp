/*
 * Holds the shipped and custom lists and switches between them, moving SaveManager to the matching
 * progress each time. A custom list counts as playing while its stages pointer is set, so
 * resetting the struct is enough to return to the shipped one. Files are compared and keyed by
 * their canonical text, so layout alone neither makes a new list nor loses progress.
 */
#include "game/Common/StageLists/StageLists.h"

#include <cstdint>

#include "engine/core/Utf8.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

void StageLists::SetShipped(StageListData stages, std::string text) {
    shipped.stages = std::make_shared<const StageListData>(std::move(stages));
    shippedText = std::move(text);
    // Drops the cached canonical text, which PlayCustom would otherwise keep comparing with the
    // previous shipped file.
    shippedCanonical.clear();
    custom = List();
    // The save tables outlive a runtime: a new run starts on the shipped list's progress.
    SaveManager::UseProgressOf({});
}

bool StageLists::PlayCustom(const std::string& name, StageListData stages, std::string_view text) {
    if (shippedCanonical.empty()) shippedCanonical = StageFileLoader::Canonical(shippedText);
    const std::string canonical = StageFileLoader::Canonical(text);
    if (canonical == shippedCanonical) {
        PlayShipped();
        return false;
    }
    custom.name = engine::Utf8::Printable(name, MAX_NAME);
    custom.key = KeyOf(canonical);
    custom.stages = std::make_shared<const StageListData>(std::move(stages));
    SaveManager::UseProgressOf(custom.key);
    return true;
}

void StageLists::PlayShipped() {
    custom = List();
    SaveManager::UseProgressOf({});
}

std::string StageLists::KeyOf(std::string_view canonical) {
    // 64-bit FNV-1a: small, and the same bytes give the same key in every build.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : canonical) {
        // Through unsigned char, because a signed char above 0x7f would extend its sign into the
        // high bits and change the key between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string key(KEY_DIGITS, '0');
    // Writes the top 48 bits, highest digit first: the shift runs from 60 at i = 0 to 16 at i =
    // 11.
    for (size_t i = 0; i < KEY_DIGITS; ++i) key[i] = DIGITS[(hash >> (60 - 4 * i)) & 0xf];
    return key;
}

}  // namespace lockstep
