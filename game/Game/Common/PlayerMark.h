#pragma once

#include <cstddef>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SmallVector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/Stage/Data/PlayerType.h"

namespace lockstep {

/// The colour aid's shape for one player, beside its colour: a ring for the first player, a
/// cross for the second, so "this player here" reads without telling the two colours apart.
/// Draws with every sprite renderer on its object and below, and only while the colour aid is
/// on and its carrier shows; follows the aid when the player changes it.
class PlayerMark : public engine::Component {
  public:
    /// What the mark lies on, which decides its tone.
    enum class Ground {
        /// A surface in the player's colour (cube faces, check points, goals): the mark takes
        /// the dark or light tone that stands out most on it.
        PlayerColour,
        /// The pale tiles (hover check points): the mark takes the dark tone, which also stands
        /// out on the other player's colour where a gate passes behind it.
        Tile,
    };

    /// Sprite of the first player's mark.
    static constexpr const char* FIRST_SPRITE = "markRing";
    /// Sprite of the second player's mark.
    static constexpr const char* SECOND_SPRITE = "markCross";
    /// How far the tones go from the player's colour towards black or white.
    static constexpr float DARK_TONE = 0.72f;
    static constexpr float LIGHT_TONE = 0.8f;

    /// Setting: what the mark lies on.
    Ground ground = Ground::PlayerColour;

    /// The sprite that marks this player.
    static const char* SpriteOf(PlayerType type);
    /// The mark's colour on a surface of `playerColor` (its alpha kept): darker or lighter,
    /// whichever contrasts more in luminance, so it reads in greyscale too.
    static engine::Color ToneOn(engine::Color playerColor);
    /// The mark's colour on a pale tile: the player's colour taken down to its dark tone.
    static engine::Color ToneOnTile(engine::Color playerColor);

    /// At initialize and at every swap: the shape of `type` in the tone for `playerColor` on
    /// every renderer, each keeping its alpha (a piece fades its mark with its own sprites).
    void Set(PlayerType type, engine::Color playerColor);
    /// The player whose shape it shows now.
    PlayerType type() const { return playerType; }
    /// Whether what carries the mark shows (a hidden cube hides its marks); true at creation.
    void SetShown(bool value);
    /// Whether the mark draws now: shown, with the colour aid on.
    bool Visible() const;
    /// The first renderer, which a piece fades along with its own; null without one.
    engine::SpriteRenderer* Renderer() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    class AidFollowers;

    void Refresh();

    // A stage's marks have one renderer each, a cube's six.
    engine::SmallVector<engine::Handle<engine::SpriteRenderer>, 1> renderers;
    PlayerType playerType = PlayerType::First;
    bool shown = true;
    // The shared subscription to the colour aid that refreshes this mark, and its place there.
    AidFollowers* followers = nullptr;
    size_t followerSlot = 0;
};

}  // namespace lockstep
