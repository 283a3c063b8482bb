#include "game/Assets/MuteButtonTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Assets/UiElements.h"
#include "game/Common/UI/MuteButton.h"

namespace lockstep {

namespace {

constexpr int ICON_PIXELS = 128;
constexpr int SUBSAMPLES = 4;           // per axis: smooth edges without a distance field per shape
constexpr float ICON_FRACTION = 0.62f;  // of the disc
const engine::Color INK{0.16f, 0.17f, 0.2f, 0.88f};

/// Whether a point of the icon (0 to 1 across, y up) is inside the speaker, with its waves or
/// with a cross.
bool Inside(float x, float y, bool on) {
    const float dy = std::abs(y - 0.5f);
    if (x >= 0.08f && x <= 0.3f && dy <= 0.13f) return true;  // the box
    // The cone, opening from the box to twice its height.
    if (x >= 0.3f && x <= 0.52f && dy <= 0.13f + (x - 0.3f) * 1.05f) return true;
    if (on) {
        // A quarter million samples before the first frame: no hypot or atan2 (same pixels).
        const float wx = x - 0.46f, wy = y - 0.5f;
        if (wx <= 0) return false;  // more than a quarter turn from the axis
        const float r = std::sqrt(wx * wx + wy * wy);
        if (std::abs(r - 0.24f) > 0.045f && std::abs(r - 0.4f) > 0.045f) return false;
        return std::abs(wy) <= wx;  // within an eighth turn of the axis
    }
    // A cross right of the cone.
    const float cx = x - 0.76f, cy = y - 0.5f;
    if (std::abs(cx) > 0.17f || std::abs(cy) > 0.17f) return false;
    return std::abs(cx - cy) <= 0.075f || std::abs(cx + cy) <= 0.075f;
}

// Bounds are widened (or narrowed) by this, far past any rounding.
constexpr float SLACK = 1e-3f;

// Whether a sample of the pixel spanning x0..x1 and y0..y1 could be inside: each shape's bounds
// widened, so a pixel it rules out has no sample inside. Most pixels are ruled out, which
// spares nearly all of their samples.
bool MayReach(float x0, float x1, float y0, float y1, bool on) {
    const float dyMin = std::max({0.0f, y0 - 0.5f, 0.5f - y1});
    if (x1 >= 0.08f - SLACK && x0 <= 0.3f + SLACK && dyMin <= 0.13f + SLACK) return true;
    if (x1 >= 0.3f - SLACK && x0 <= 0.52f + SLACK &&
        dyMin <= 0.13f + (std::min(x1, 0.52f) - 0.3f) * 1.05f + SLACK) {
        return true;
    }
    if (!on) return x1 >= 0.59f - SLACK && x0 <= 0.93f + SLACK && dyMin <= 0.17f + SLACK;
    const float wxMax = x1 - 0.46f;
    if (wxMax <= -SLACK || dyMin > wxMax + SLACK) return false;
    const float wxMin = std::max(0.0f, x0 - 0.46f);
    const float dyMax = std::max(std::abs(y0 - 0.5f), std::abs(y1 - 0.5f));
    const float rMin = std::sqrt(wxMin * wxMin + dyMin * dyMin);
    const float rMax = std::sqrt(wxMax * wxMax + dyMax * dyMax);
    const auto band = [&](float r) {
        return rMax >= r - 0.045f - SLACK && rMin <= r + 0.045f + SLACK;
    };
    return band(0.24f) || band(0.4f);
}

// Whether every sample of the pixel is inside the box, or every one inside the cone: their
// bounds narrowed, so a pixel it takes has every sample inside.
bool Covered(float x0, float x1, float y0, float y1) {
    const float dyMax = std::max(std::abs(y0 - 0.5f), std::abs(y1 - 0.5f));
    if (x0 >= 0.08f + SLACK && x1 <= 0.3f - SLACK && dyMax <= 0.13f - SLACK) return true;
    return x0 >= 0.3f + SLACK && x1 <= 0.52f - SLACK &&
           dyMax <= 0.13f + (x0 - 0.3f) * 1.05f - SLACK;
}

std::shared_ptr<const engine::Sprite> Icon(const char* name, bool on) {
    std::vector<uint8_t> rgba(ICON_PIXELS * ICON_PIXELS * 4);
    const size_t rowBytes = ICON_PIXELS * 4;
    // The shapes are symmetric about the middle row, and so, exactly, are the sample positions
    // (multiples of 1/512): the lower half is the upper one mirrored.
    for (int py = 0; py < ICON_PIXELS / 2; ++py) {
        constexpr float EDGE = 0.5f / SUBSAMPLES;  // the outer samples' inset in the pixel
        const float y0 = 1 - (py + 1 - EDGE) / ICON_PIXELS;
        const float y1 = 1 - (py + EDGE) / ICON_PIXELS;
        for (int px = 0; px < ICON_PIXELS; ++px) {
            const float x0 = (px + EDGE) / ICON_PIXELS;
            const float x1 = (px + 1 - EDGE) / ICON_PIXELS;
            const bool covered = Covered(x0, x1, y0, y1);
            int hits = covered ? SUBSAMPLES * SUBSAMPLES : 0;
            const bool sampled = !covered && MayReach(x0, x1, y0, y1, on);
            for (int sy = 0; sampled && sy < SUBSAMPLES; ++sy) {
                for (int sx = 0; sx < SUBSAMPLES; ++sx) {
                    const float x = (px + (sx + 0.5f) / SUBSAMPLES) / ICON_PIXELS;
                    // Rows go from the top.
                    const float y = 1 - (py + (sy + 0.5f) / SUBSAMPLES) / ICON_PIXELS;
                    hits += Inside(x, y, on) ? 1 : 0;
                }
            }
            uint8_t* p = &rgba[static_cast<size_t>((py * ICON_PIXELS + px) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(hits * 255 / (SUBSAMPLES * SUBSAMPLES));
        }
        std::copy_n(rgba.begin() + static_cast<ptrdiff_t>(py * rowBytes), rowBytes,
                    rgba.begin() + static_cast<ptrdiff_t>((ICON_PIXELS - 1 - py) * rowBytes));
    }
    return std::make_shared<engine::Sprite>(name, ICON_PIXELS, ICON_PIXELS, std::move(rgba));
}

// Each icon is drawn once per program, when something first shows it.
const std::shared_ptr<const engine::Sprite>& Made(bool on) {
    if (on) {
        static const std::shared_ptr<const engine::Sprite> soundOn =
            Icon(MuteButtonTemplates::SOUND_ON_SPRITE, true);
        return soundOn;
    }
    static const std::shared_ptr<const engine::Sprite> soundOff =
        Icon(MuteButtonTemplates::SOUND_OFF_SPRITE, false);
    return soundOff;
}

void Build(engine::GameObject& root) {
    UiElements::Place(root, {0.5f, 0.5f}, {0, 0},
                      {MuteButtonTemplates::SIZE, MuteButtonTemplates::SIZE});
    UiElements::Panel(root, engine::Image::Shape::Circle, INK, 0);
    engine::GameObject& icon = root.AddChild("Icon");
    const float side = MuteButtonTemplates::SIZE * ICON_FRACTION;
    UiElements::Place(icon, {0.5f, 0.5f}, {0, 0}, {side, side});
    auto& image = icon.AddComponent<engine::Image>();
    image.SetSprite(MuteButtonTemplates::SOUND_ON_SPRITE);
    auto& button = root.AddComponent<MuteButton>();
    button.icon = &image;
    button.soundOnSprite = MuteButtonTemplates::SOUND_ON_SPRITE;
    button.soundOffSprite = MuteButtonTemplates::SOUND_OFF_SPRITE;
    button.prepareSprite = MuteButtonTemplates::RegisterSprite;
    const engine::Handle<MuteButton> handle = &button;
    root.AddComponent<engine::Button>().SetOnClick([handle] {
        if (MuteButton* b = handle.Get()) b->Toggle();
    });
}

}  // namespace

engine::Template MuteButtonTemplates::MuteButton() {
    return engine::Template(MUTE_BUTTON, Build);
}

engine::GameObject& MuteButtonTemplates::AddTo(engine::GameObject& parent, glm::vec2 anchor,
                                               glm::vec2 offset) {
    engine::GameObject& button = parent.AddChild(MUTE_BUTTON);
    MuteButton().Build(button);
    auto* rect = button.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(offset);
    return button;
}

void MuteButtonTemplates::RegisterSprite(const std::string& sprite) {
    engine::SpriteLibrary::Current().Keep(Made(sprite == SOUND_ON_SPRITE));
}

}  // namespace lockstep
