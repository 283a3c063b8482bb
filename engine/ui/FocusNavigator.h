#pragma once

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/RuntimeService.h"

namespace engine {

/// The keyboard and pad focus: one button at a time, moved by direction among the buttons a
/// press could reach now, by where they show. It shows only once a pad or an arrow key is
/// used and hides again at a pointer press, so mouse and touch players never see it. Nothing
/// is wired to it: any element whose pointer handlers all take the Button focus role joins.
class FocusNavigator : public RuntimeService {
  public:
    enum class Direction { Up, Down, Left, Right };

    /// The current runtime's focus.
    static FocusNavigator& Current();

    /// Whether the focus shows (a pad or an arrow key was used since the last pointer press).
    bool shown() const { return visible; }
    /// The focused element while the focus shows and that element is still a candidate.
    GameObject* focused() const;

    /// Shows the focus: where it stood if that is still a candidate, else on the preferred
    /// element if that is one, else on the candidate nearest the middle of the screen (none:
    /// nothing is focused).
    void Show();
    /// Where a screen's focus starts while that element is a candidate (the next stage to
    /// play, say), in place of the middle of the screen; null: the middle.
    void Prefer(GameObject* object) { preferred = object; }
    /// Hides the focus and forgets where it stood.
    void Hide();
    /// Shows the focus, and when it already stood on a candidate moves it to the nearest
    /// candidate in that direction (none there: it stays). Scrolls the result into view.
    void Move(Direction direction);
    /// Once a frame, before the input: a shown focus whose element is no longer a candidate
    /// goes where Show would put it, so a screen coming up gets the focus without a press;
    /// until the first Move from a candidate, it goes to its start again (as Show chooses it),
    /// following the buttons as they come in.
    void Refresh();

    /// Whether a press at the middle of the screen now reaches an element that takes the
    /// PlayArea focus role (the game's play area, no screen over it).
    static bool PlayAreaLive();
    /// Whether the element is a candidate: active, every enabled pointer handler on it taking
    /// the Button role, inside no fully transparent canvas group, shown on the screen (or
    /// inside a scroll view that can bring it there), and reached by a press at its middle
    /// (for one in a scroll view: the view not covered there). None while PlayAreaLive().
    static bool IsCandidate(const GameObject& object);
    /// The candidate nearest `from` in `direction`: among those whose middle lies that way
    /// (ahead, and no further across the direction than along it), the one with the smallest
    /// distance along plus twice the distance across (the first in drawing order on a tie);
    /// null when none lies that way.
    static GameObject* Nearest(glm::vec2 from, Direction direction);
    /// The middle of an element's box in canvas pixels.
    static glm::vec2 MiddleOf(const GameObject& object);

  private:
    /// Puts the focus on `object` (null: nothing) and scrolls it into view.
    void FocusOn(GameObject* object);
    /// Focuses the preferred element while it is a candidate, else the candidate nearest the
    /// middle of the screen, if any.
    void PlaceAtStart();

    Handle<GameObject> current;
    Handle<GameObject> preferred;
    bool visible = false;
    bool placed = false;  // moved by the player since it was last put at its start
};

}  // namespace engine
