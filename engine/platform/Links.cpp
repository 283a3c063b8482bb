/*
 * Filters addresses by character and scheme, then announces an accepted one to subscribers before
 * passing it to the opener, whose unfinished work Poll drives.
 */
#include "engine/platform/Links.h"

#include <cctype>
#include <ostream>

#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Just the text is folded, so prefix must be given in lower case. The cast matters because
        // tolower is undefined for the negative values a plain char may hold.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

Links& Links::Current() {
    return Runtime::Current().Service<Links>();
}

bool Links::IsAllowed(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    for (std::string_view scheme : {"https://", "http://", "market://"}) {
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    }
    return false;
}

bool Links::Open(const std::string& url) {
    MessageLog& log = Runtime::Current().messages();
    if (!IsAllowed(url)) {
        log.Line() << "refused to open " << Utf8::Quote(url, MAX_QUOTED)
                   << ": only https, http and market addresses are opened\n";
        return false;
    }
    opened.OnNext(url);
    return opener && opener->Open(url, log);
}

void Links::Poll() {
    if (opener) opener->Poll(Runtime::Current().messages());
}

}  // namespace engine
