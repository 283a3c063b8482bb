#pragma once

namespace engine {
class Scene;
}

namespace lockstep {

/// The front-end background: a calm drift of soft flat shapes far behind everything the
/// camera rig frames, kept across scene loads by its BackgroundParticleController. Every scene
/// brings a copy, so whichever comes first holds the one that lasts; the shapes start hidden
/// and the front-end scenes show them.
class BackgroundParticles {
  public:
    BackgroundParticles() = delete;

    /// Name of the object holding the shapes as its direct children.
    static constexpr const char* OBJECT_NAME = "BackgroundParticles";
    /// How many shapes drift.
    static constexpr int COUNT = 14;

    /// Registers the shapes' sprites and adds the object to `scene`.
    static void Build(engine::Scene& scene);
};

}  // namespace lockstep
