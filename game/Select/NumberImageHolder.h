#pragma once

#include <string>
#include <vector>

namespace lockstep {

/// The pictures of the ten digits, as sprite names: the entry at index d shows digit d.
class NumberImageHolder {
  public:
    /// Setting, from the assets: ten sprite names, digit 0 first.
    std::vector<std::string> numberImages;

    /// The picture of digit `num`; num must index numberImages.
    const std::string& GetNumberImage(int num) const {
        return numberImages[static_cast<size_t>(num)];
    }
};

}  // namespace lockstep
