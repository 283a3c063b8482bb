#pragma once

#include "engine/core/Template.h"

namespace lockstep {

/// The stage pieces as templates: what the stage generator lays out at every initialize.
class StageTemplates {
  public:
    /// A floor tile: a slab whose top face lies at its lane's start height, with a
    /// FloorController, its mesh renderer and its box collider.
    static engine::Template Floor();
    /// A check point: a CheckPointController and one mark lying flat on the tile's top, the
    /// colour aid's mark on it. Every piece that wants a player carries that mark.
    static engine::Template CheckPoint();
    /// A hover check point: a HoverCheckPointController and two flat marks (the mark, then
    /// its halo) level with the tiles' tops, the colour aid's mark inside the halo.
    static engine::Template HoverCheckPoint();
    /// A goal: a GoalController whose two marks (ring, then core) lie flat on the last tile,
    /// the colour aid's mark on the core.
    static engine::Template Goal();
};

}  // namespace lockstep
