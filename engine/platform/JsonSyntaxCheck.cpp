/*
 * Runs nlohmann's SAX parser with this object as its handler; a callback that returns false stops
 * the parse and makes Check return false.
 */
#include "engine/platform/JsonSyntaxCheck.h"

namespace engine {

bool JsonSyntaxCheck::Check(std::string_view text) {
    depth = 0;
    deeper = false;
    error.clear();
    return nlohmann::json::sax_parse(text, this);
}

bool JsonSyntaxCheck::parse_error(std::size_t, const std::string&,
                                  const nlohmann::detail::exception& ex) {
    error = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    const std::size_t tagEnd = error.find("] ");
    if (error.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) {
        error.erase(0, tagEnd + 2);
    }
    return false;
}

bool JsonSyntaxCheck::Enter() {
    // With a limit of 8, the ninth nested bracket raises depth to 9, sets deeper and ends the
    // walk.
    if (++depth <= maxDepth) return true;
    deeper = true;
    return false;
}

bool JsonSyntaxCheck::Leave() {
    --depth;
    return true;
}

}  // namespace engine
