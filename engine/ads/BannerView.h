#pragma once

#include <string>

#include "engine/ads/AdLoad.h"
#include "engine/ads/AdRequest.h"

namespace engine {

/// A banner placed at the top or bottom of the screen, shown by itself once loaded. The
/// simulation draws nothing for it: isShowing() tells what a real one would do.
class BannerView {
  public:
    enum class Position { Top, Bottom };
    /// A banner's size: the smart banner, or the anchored adaptive one for the current
    /// orientation at a width in pixels.
    struct Size {
        enum class Kind { Smart, AnchoredAdaptive };
        Kind kind = Kind::Smart;
        int width = 0;

        static Size Smart() { return {Kind::Smart, 0}; }
        static Size AnchoredAdaptive(int width) { return {Kind::AnchoredAdaptive, width}; }
    };

    BannerView(std::string unitId, Size size, Position position)
        : unit(std::move(unitId)), bannerSize(size), where(position) {}

    const std::string& unitId() const { return unit; }
    Size size() const { return bannerSize; }
    Position position() const { return where; }
    /// Loads with `request`; shows itself once loaded.
    void Load(const AdRequest& request);
    bool isShowing() const { return showing; }

  private:
    std::string unit;
    Size bannerSize;
    Position where;
    AdLoad load;
    bool showing = false;
};

}  // namespace engine
