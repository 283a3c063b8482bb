#include "game/Game/Common/PlayerMark.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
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

// Marks awoken one after another, with nothing else subscribing to the colour aid in between,
// share one subscription to it (a stage build awakens two hundred). It refreshes them in the
// order they joined, which is the order subscriptions of their own would have had.
class PlayerMark::AidFollowers {
  public:
    // Joins `mark` to the last group, or to a new one if anything subscribed since.
    static void Join(PlayerMark& mark, const PlayerSettings& settings) {
        const engine::ObservableValue<bool>& aid = settings.colourAid();
        AidFollowers* group = last;
        if (!group || group->settings != settings.GetObjectId() ||
            group->made != aid.subscriptionsMade()) {
            group = new AidFollowers(settings);
        }
        group->Compact();
        mark.followers = group;
        mark.followerSlot = group->marks.size();
        group->marks.push_back(&mark);
        ++group->live;
    }

    // From the mark's OnDestroy, where its own subscription would have ended.
    void Leave(size_t slot) {
        marks[slot] = nullptr;
        if (--live > 0) return;
        subscription.Dispose();
        if (last == this) last = nullptr;
        if (delivering == 0) delete this;
    }

  private:
    explicit AidFollowers(const PlayerSettings& owner) : settings(owner.GetObjectId()) {
        subscription = owner.colourAid().Subscribe([this](bool) { Refresh(); });
        made = owner.colourAid().subscriptionsMade();
        last = this;
    }

    void Refresh() {
        // Like a subject: the marks present now, skipping any destroyed meanwhile.
        const size_t known = marks.size();
        ++delivering;
        for (size_t i = 0; i < known; ++i) {
            if (PlayerMark* mark = marks[i]) mark->Refresh();
        }
        if (--delivering == 0 && live == 0) delete this;
    }

    // Drops the places of marks gone once they are the most, outside a delivery.
    void Compact() {
        if (delivering > 0 || live * 2 >= marks.size()) return;
        size_t kept = 0;
        for (PlayerMark* mark : marks) {
            if (!mark) continue;
            mark->followerSlot = kept;
            marks[kept++] = mark;
        }
        marks.resize(kept);
    }

    engine::ObjectId settings;  // whose colour aid: an id never names a later object
    engine::Subscription subscription;
    uint64_t made = 0;               // the aid's subscription count right after this one subscribed
    std::vector<PlayerMark*> marks;  // in joining order; null where one has gone
    size_t live = 0;
    int delivering = 0;

    static inline AidFollowers* last = nullptr;
};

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
    if (const PlayerSettings* settings = PlayerSettings::I()) AidFollowers::Join(*this, *settings);
    Refresh();
}

void PlayerMark::OnDestroy() {
    if (AidFollowers* group = std::exchange(followers, nullptr)) group->Leave(followerSlot);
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
