/*
 * Searches in list order, so among duplicate names the earliest record wins, even if its clip is
 * null.
 */
#include "game/Common/Audio/ClipData.h"

namespace lockstep {

std::shared_ptr<const engine::AudioClip> ClipData::Find(const std::vector<ClipData>& clips,
                                                        const std::string& name) {
    for (const ClipData& record : clips) {
        if (record.Name == name) return record.Clip;
    }
    return nullptr;
}

}  // namespace lockstep
