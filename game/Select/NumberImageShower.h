#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace lockstep {

class NumberImageHolder;

/// Shows a number as a row of digit images: the images on its object and below it, the last
/// one the units. Numbers are right-aligned with leading zeros; digits beyond the row's
/// length are not shown.
class NumberImageShower : public engine::Component {
  public:
    /// Setting, from the assets: the digit pictures.
    std::shared_ptr<const NumberImageHolder> holder;

    /// Shows num (not negative) on the images, units on the last.
    void ShowNumber(int num);

  protected:
    /// Collects the active images of its subtree in hierarchy order.
    void Awake() override;

  private:
    std::vector<engine::Handle<engine::Image>> images;
};

}  // namespace lockstep
