#pragma once

#include <string>

#include "engine/ads/AdLoad.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/TimerId.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

class Runtime;

/// What interstitials and rewarded videos share: a load, a show over everything, a close by
/// the player (or by itself after AdSettings::autoCloseAfter), and their events.
class FullScreenAd {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Closed, Failed, Destroyed };

    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    State state() const { return current; }
    /// True once the advertisement can be shown, until it is.
    bool IsLoaded() const { return current == State::Loaded; }
    /// Puts the loaded advertisement on screen; does nothing unless it is loaded and no other
    /// advertisement is on screen.
    void Show();
    /// Drops everything in flight and takes it off the screen without a closed event; every
    /// later call does nothing.
    void Destroy();

    /// Raised when the advertisement has been dismissed.
    Observable<> OnAdClosed() const { return closed.AsObservable(); }
    /// Raised when a load failed; this load will not show.
    Observable<> OnAdFailedToLoad() const { return failed.AsObservable(); }

  protected:
    FullScreenAd();
    /// Starts loading for `unitId` (any load in flight is replaced); ignored while showing or
    /// destroyed.
    void StartLoad(const std::string& unitId);
    /// Just before the closed event.
    virtual void BeforeClosed() {}

  private:
    friend class AdService;

    /// Closes the advertisement on screen: off the screen, then the closed event.
    void Close();
    void CancelClose();

    Runtime& runtime;
    State current = State::Idle;
    AdLoad load;
    TimerId closeTimer = 0;
    Subject<> closed;
    Subject<> failed;
};

}  // namespace engine
