#pragma once

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/FullScreenAd.h"

namespace engine {

/// One full-screen advertisement for one unit id: load it, show it once it is loaded, destroy
/// the handle when done.
class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string unitId) : unit(std::move(unitId)) {}

    const std::string& unitId() const { return unit; }
    /// Loads with `request`; loaded or failed after the settings' latency.
    void Load(const AdRequest& request);

  private:
    std::string unit;
};

}  // namespace engine
