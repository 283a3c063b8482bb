#include "engine/platform/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

#include <cctype>
#include <ostream>
#include <string_view>

#include "engine/core/Utf8.h"
#include "engine/platform/Links.h"

// JavaScript, which the C++ layout would break.
// clang-format off
// With "noopener" the browser gives no handle back, blocked or not: there is nothing to check.
EM_JS(void, lockstep_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

namespace engine {

namespace {

bool IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

bool WebUrlOpener::Open(const std::string& url, MessageLog& log) {
    if (!IsWebAddress(url)) {
        log.Line() << "could not open " << Utf8::Quote(url, Links::MAX_QUOTED)
                   << ": the browser opens only https and http addresses\n";
        return false;
    }
    lockstep_open_tab(url.c_str());
    return true;
}

}  // namespace engine
