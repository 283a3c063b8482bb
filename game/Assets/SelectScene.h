#pragma once

namespace engine {
class Scene;
}

namespace lockstep {

class StageListData;

/// The stage select: a header with the way back to the title over a scrolling grid of one
/// numbered button per stage, the locked ones faded. While a custom list plays, the header
/// names it and has a button back to the shipped list.
class SelectScene {
  public:
    SelectScene() = delete;

    static constexpr const char* NAME = "Select";
    /// The header's button back to the title.
    static constexpr const char* TITLE_BACK_BUTTON = "TitleBackButton";
    /// The header's button back to the shipped list, there while a custom list plays.
    static constexpr const char* SHIPPED_LIST_BUTTON = "ShippedListButton";
    /// The header's line naming the custom list playing.
    static constexpr const char* LIST_NAME = "ListName";
    /// The scroll view holding the grid.
    static constexpr const char* STAGE_SCROLL = "StageScroll";

    /// Builds the scene's objects; the stage list gives the buttons and must outlive them.
    static void Build(engine::Scene& scene, const StageListData& stages);
};

}  // namespace lockstep
