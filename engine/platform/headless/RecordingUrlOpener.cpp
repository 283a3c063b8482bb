/*
 * Appends each address to a list and reports success.
 */
#include "engine/platform/headless/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::Open(const std::string& url, MessageLog&) {
    urls.push_back(url);
    return true;
}

}  // namespace engine
