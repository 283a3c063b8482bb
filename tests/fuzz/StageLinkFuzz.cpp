// Any bytes as a link's fragment, and any bytes as the compressed data a fragment carries:
// either a stage file within the loader's bound, which our own link carries back unchanged, or
// one short line naming the link.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "game/Common/Link/Base64Url.h"
#include "game/Common/Link/StageLink.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

using lockstep::StageLink;
using lockstep::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The first byte picks: the rest as the fragment's text, or as the stream in a well-formed
    // fragment, which takes any bytes straight to the inflater.
    const std::string fragment =
        (data[0] & 1) != 0 ? StageLink::FRAGMENT_PREFIX + lockstep::Base64Url::Encode(rest)
                           : std::string(rest);
    const StageLink::Result read = StageLink::Read(fragment);
    if (!read.ok()) {
        lockstep::fuzz::RequireOneMessage(read.error, "shared link: ");
        return 0;
    }
    Require(read.stageFile.size() <= lockstep::StageFileLoader::MAX_FILE_BYTES,
            "a file over the loader's bound");
    Require(StageLink::Read(StageLink::Fragment(read.stageFile)).stageFile == read.stageFile,
            "a file our own link does not carry back unchanged");
    return 0;
}
