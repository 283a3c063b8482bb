#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RuntimeService.h"
#include "engine/platform/UrlOpener.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

/// Opening links from the game: checks each address, tells whoever listens, and hands it to
/// the backend's UrlOpener. Failures are one line on the runtime's message log, never more.
class Links : public RuntimeService {
  public:
    /// Longest part of a refused address a message repeats, in code points.
    static constexpr size_t MAX_QUOTED = 200;

    /// The current runtime's links.
    static Links& Current();

    /// True for the addresses the game may open: "https://", "http://" or "market://" (any
    /// case) followed by something, with no control characters or spaces anywhere.
    static bool IsAllowed(std::string_view url);

    /// Set by the backend at startup; null opens nothing (the requests are still announced).
    void SetOpener(std::unique_ptr<UrlOpener> value) { opener = std::move(value); }
    /// Whether the platform has an app store to open "market://" addresses in; false on the
    /// desktop and in the browser until a backend says otherwise.
    bool hasAppStore() const { return appStore; }
    void SetHasAppStore(bool value) { appStore = value; }

    /// Called by the game: opens `url` if IsAllowed, else refuses it with one line. Announced
    /// on OnOpen before it is handed on. False when refused or when it could not be started.
    bool Open(const std::string& url);
    /// Called once a frame by the backend: lets the opener finish earlier opens.
    void Poll();

    /// Every accepted address, as it is accepted.
    Observable<std::string> OnOpen() const { return opened.AsObservable(); }

  private:
    std::unique_ptr<UrlOpener> opener;
    bool appStore = false;
    Subject<std::string> opened;
};

}  // namespace engine
