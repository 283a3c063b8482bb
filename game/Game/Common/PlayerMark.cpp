#include "game/Game/Common/PlayerMark.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "game/Common/Settings/PlayerSettings.h"

namespace lockstep {

namespace {

// Relative luminance of a colour given in the usual display encoding.
float Luminance(glm::vec3 c) {
    auto linear = [](float v) {
        v = glm::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// How far apart two luminances read, 1 for none.
float Contrast(float a, float b) {
    return (glm::max(a, b) + 0.05f) / (glm::min(a, b) + 0.05f);
}

}  // namespace

const char* PlayerMark::SpriteOf(PlayerType type) {
    return type == PlayerType::First ? FIRST_SPRITE : SECOND_SPRITE;
}

engine::Color PlayerMark::ToneOn(engine::Color playerColor) {
    // A stage build asks this for its two player colours a hundred times each, and the
    // luminance powers are the cost: the last two answers are kept.
    struct Answer {
        engine::Color color, tone;
    };
    static std::array<Answer, 2> kept{{{glm::vec4(-1.0f), {}}, {glm::vec4(-1.0f), {}}}};
    static size_t oldest = 0;
    for (const Answer& answer : kept) {
        if (answer.color == playerColor) return answer.tone;
    }
    const glm::vec3 c(playerColor);
    const glm::vec3 dark(ToneOnTile(playerColor));
    const glm::vec3 light = glm::mix(c, glm::vec3(1.0f), LIGHT_TONE);
    const float ground = Luminance(c);
    const bool darkReads = Contrast(ground, Luminance(dark)) >= Contrast(ground, Luminance(light));
    const engine::Color tone{darkReads ? dark : light, playerColor.a};
    kept[oldest] = {playerColor, tone};
    oldest = 1 - oldest;
    return tone;
}

engine::Color PlayerMark::ToneOnTile(engine::Color playerColor) {
    return {glm::mix(glm::vec3(playerColor), glm::vec3(0.0f), DARK_TONE), playerColor.a};
}

void PlayerMark::Awake() {
    // Every mark of a build asks in turn: one list serves them all.
    static std::vector<engine::SpriteRenderer*> found;
    found.clear();
    gameObject().GetComponentsInChildren(found, true);
    for (engine::SpriteRenderer* sprite : found) {
        sprite->SetSprite(SpriteOf(playerType));  // never the plain square, even before Set
        renderers.push_back(sprite);
    }
    if (const PlayerSettings* settings = PlayerSettings::I()) {
        settings->colourAid().Subscribe([this](bool) { Refresh(); }).AddTo(*this);
    }
    Refresh();
}

void PlayerMark::Set(PlayerType type, engine::Color playerColor) {
    playerType = type;
    const engine::Color tone =
        ground == Ground::Tile ? ToneOnTile(playerColor) : ToneOn(playerColor);
    for (const auto& handle : renderers) {
        if (engine::SpriteRenderer* sprite = handle.Get()) {
            sprite->SetSprite(SpriteOf(type));
            sprite->SetColor({tone.r, tone.g, tone.b, sprite->color().a});
        }
    }
}

void PlayerMark::SetShown(bool value) {
    shown = value;
    Refresh();
}

bool PlayerMark::Visible() const {
    return shown && PlayerSettings::ColourAidOn();
}

engine::SpriteRenderer* PlayerMark::Renderer() const {
    return renderers.empty() ? nullptr : renderers[0].Get();
}

void PlayerMark::Refresh() {
    const bool visible = Visible();
    for (const auto& handle : renderers) {
        if (engine::SpriteRenderer* sprite = handle.Get()) sprite->SetEnabled(visible);
    }
}

}  // namespace lockstep
