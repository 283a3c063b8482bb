#pragma once

#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace lockstep {

/// Lays the direct children of its UI rectangle out in a grid of as many columns as fit
/// (each at least minCellWidth wide, together filling the width) and sets the rectangle's
/// height to the full rows, so a scroll view can move it. Lays out again whenever the width
/// changes and, with autoLayout, whenever the number of children does.
class GridLayouter : public engine::Component {
  public:
    /// The anchor of every cell: the top-left corner of the grid's rectangle.
    static constexpr glm::vec2 ANCHOR_POS{0, 1};

    /// Settings, from the scene. Smallest cell width that decides the columns (canvas pixels).
    float minCellWidth = 200;
    /// Cell height over cell width.
    float cellAspect = 1;
    /// Horizontal and vertical gap between cells.
    glm::vec2 spacing{0, 0};
    /// Height added below the rows.
    float paddingBottom = 0;
    /// Lay out again when the number of children changes.
    bool autoLayout = false;

    /// Places every child in its cell and sets the height; nothing before the width is known.
    /// A rectangle narrower than one cell still gets one column, its cell as wide as the
    /// rectangle less the gap (never below 0).
    void Layout();
    /// The child's rectangle, looked up once and kept by the child's id.
    engine::RectTransform* GetRectTransform(engine::GameObject& obj);
    /// Keeps the width and makes the rectangle as high as `row` rows and paddingBottom.
    void SetSize(int row);

    /// The width last measured; 0 until the first frame.
    float areaWidth() const { return measuredWidth; }
    int cellCol() const { return columns; }
    float cellWidth() const { return width; }
    float cellHeight() const { return height; }

  protected:
    /// Fetches the rectangle, then follows its width and the number of children.
    void Start() override;

  private:
    struct IdHash {
        size_t operator()(const engine::ObjectId& id) const {
            return (static_cast<size_t>(id.generation) << 32) ^ id.slot;
        }
    };

    float measuredWidth = 0;
    engine::Handle<engine::RectTransform> rectTrans;
    int columns = 0;
    float width = 0;
    float height = 0;
    std::unordered_map<engine::ObjectId, engine::Handle<engine::RectTransform>, IdHash>
        rectTransforms;
};

}  // namespace lockstep
