#pragma once

namespace engine {

/// Puts a full-screen advertisement on screen; the game provides it, since the look is the
/// game's. Whatever it shows closes the advertisement through AdService::CloseShown().
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    /// When a full-screen advertisement starts showing.
    virtual void Present() = 0;
    /// When it has closed (by the player, by itself, or its handle destroyed): take it away.
    virtual void Dismiss() = 0;
};

}  // namespace engine
