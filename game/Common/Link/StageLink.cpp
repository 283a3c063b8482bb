/*
 * Packs a stage file into a link fragment by compressing it and then writing it in base64url; Read
 * undoes the two steps in reverse order. The first step that fails ends the reading with an error
 * line and no bytes.
 */
#include "game/Common/Link/StageLink.h"

#include <optional>

#include "game/Common/Link/Base64Url.h"
#include "game/Common/Link/Deflate.h"
#include "game/Common/Link/Inflate.h"
#include "game/Common/Link/LinkSettings.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

std::string StageLink::Fragment(std::string_view stageFile) {
    return FRAGMENT_PREFIX + Base64Url::Encode(Deflate::Compress(stageFile));
}

std::string StageLink::Link(std::string_view stageFile) {
    return LinkSettings::GAME_PAGE + Fragment(stageFile);
}

bool StageLink::IsStageFragment(std::string_view fragment) {
    // A fragment shorter than the prefix, even an empty one, just compares unequal, since substr
    // stops at the end.
    return fragment.substr(0, std::string_view(FRAGMENT_PREFIX).size()) == FRAGMENT_PREFIX;
}

StageLink::Result StageLink::Read(std::string_view fragment) {
    const std::string source = std::string(SOURCE_NAME) + ": ";
    if (!IsStageFragment(fragment)) return {{}, source + "the address carries no stages"};
    // Checked before decoding, so an overlong address costs no decoding work.
    if (fragment.size() > MAX_FRAGMENT_CHARS) {
        return {{},
                source + std::to_string(fragment.size()) + " characters, more than the " +
                    std::to_string(MAX_FRAGMENT_CHARS) + " a link may have"};
    }
    std::string error;
    const std::optional<std::string> compressed =
        Base64Url::Decode(fragment.substr(std::string_view(FRAGMENT_PREFIX).size()), error);
    if (!compressed) return {{}, source + "the stage data: " + error};
    // The bound matters because a short compressed text can expand enormously.
    Inflate::Result file = Inflate::Decompress(*compressed, StageFileLoader::MAX_FILE_BYTES);
    if (!file.ok()) return {{}, source + "the compressed stage data, " + file.error};
    return {std::move(file.bytes), {}};
}

}  // namespace lockstep
