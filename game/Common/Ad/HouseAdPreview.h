#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class InterstitialAd;
}

namespace lockstep {

/// Shows one interstitial as soon as it has loaded, apart from the ads service and its
/// counter: the way to look at the house advertisement on its own.
class HouseAdPreview : public engine::Component {
  public:
    HouseAdPreview();
    ~HouseAdPreview() override;

  protected:
    void Start() override;
    void Update() override;

  private:
    std::unique_ptr<engine::InterstitialAd> ad;
};

}  // namespace lockstep
