/*
 * Awake gathers the images once, and ShowNumber fills them from the last backwards with successive
 * decimal digits, so 42 on three images reads 042.
 */
#include "game/Select/NumberImageShower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Select/NumberImageHolder.h"

namespace lockstep {

void NumberImageShower::Awake() {
    images.clear();
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>()) {
        images.emplace_back(image);
    }
}

void NumberImageShower::ShowNumber(int num) {
    if (!holder) return;
    const size_t k = images.size();
    for (size_t j = 0; j < k; ++j) {
        if (engine::Image* image = images[k - 1 - j].Get()) {
            image->SetSprite(holder->GetNumberImage(num % 10));
        }
        // Runs even when an image is gone, so the other digits keep their places.
        num /= 10;
    }
}

}  // namespace lockstep
