#include "game/Common/StageLists/StageLists.h"

#include <cstdint>

#include "engine/core/Utf8.h"
#include "game/Common/Save/SaveManager.h"

namespace lockstep {

void StageLists::SetShipped(StageListData stages, std::string canonical) {
    shipped.stages = std::make_shared<const StageListData>(std::move(stages));
    shippedCanonical = std::move(canonical);
    custom = List();
    // The save tables outlive a runtime: a new run starts on the shipped list's progress.
    SaveManager::UseProgressOf({});
}

bool StageLists::PlayCustom(const std::string& name, StageListData stages,
                            const std::string& canonical) {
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
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string key(KEY_DIGITS, '0');
    for (size_t i = 0; i < KEY_DIGITS; ++i) key[i] = DIGITS[(hash >> (60 - 4 * i)) & 0xf];
    return key;
}

}  // namespace lockstep
