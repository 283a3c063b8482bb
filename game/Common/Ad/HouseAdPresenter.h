#pragma once

#include "engine/ads/AdPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace lockstep {

/// Shows the game's own advertisement while the SDK has a full-screen one up: a copy of the
/// template over everything, kept across scene loads until the advertisement closes. The
/// first presenter created serves the runtime; later copies leave it be.
class HouseAdPresenter : public engine::Component, public engine::AdPresenter {
  public:
    /// Setting: the full-screen advertisement (a canvas above every other).
    engine::Template houseAdTemplate;

    void Present() override;
    void Dismiss() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Handle<engine::GameObject> shown;
};

}  // namespace lockstep
