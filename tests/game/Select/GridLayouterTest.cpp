#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Select/GridLayouter.h"

using engine::GameObject;
using engine::RectTransform;
using lockstep::GridLayouter;

namespace {

// A grid rectangle of a chosen width under a canvas, its top edge at the canvas's top, with
// `children` cells; settings as the cases give them. Nothing runs until the first Step.
class GridFixture {
  public:
    GridFixture(float width, int children, glm::vec2 spacing = {20, 30}, float minCell = 200,
                float aspect = 1, bool autoLayout = false) {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& grid = canvas.AddChild("Grid");
        rect = &grid.AddComponent<RectTransform>();
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({width, 0});
        layouter = &grid.AddComponent<GridLayouter>();
        layouter->minCellWidth = minCell;
        layouter->cellAspect = aspect;
        layouter->spacing = spacing;
        layouter->paddingBottom = PADDING;
        layouter->autoLayout = autoLayout;
        for (int i = 0; i < children; ++i) AddCell();
    }
    RectTransform& AddCell() {
        GameObject& cell = rect->gameObject().AddChild("Cell" + std::to_string(cells++));
        return cell.AddComponent<RectTransform>();
    }
    RectTransform& Cell(size_t i) const {
        return *rect->gameObject().GetChild(i).GetComponent<RectTransform>();
    }

    static constexpr float PADDING = 40;
    engine::HeadlessApp app;
    RectTransform* rect = nullptr;
    GridLayouter* layouter = nullptr;
    int cells = 0;
};

}  // namespace

TEST(GridLayouter, ColumnsFollowFromTheWidthAndFillItExactly) {
    struct Case {
        float width, minCell, spacingX, aspect;
        int columns;
        float cellWidth, cellHeight;
    };
    const Case cases[] = {
        {1000, 200, 20, 1, 4, 230, 230},     // 1000 / 4 − 20
        {1000, 200, 20, 1.5f, 4, 230, 345},  // height follows the aspect
        {440, 200, 20, 1, 2, 200, 200},      // exactly two minimal cells
        {439, 200, 20, 1, 1, 419, 419},      // just short of two: one wide cell
        {150, 200, 20, 1, 1, 130, 130},      // narrower than one cell: still one column
        {10, 200, 20, 1, 1, 0, 0},           // narrower than the gap: the cell has no size
        {1032, 200, 42, 1, 4, 216, 216},     // the stage select's grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        GridFixture grid(c.width, 3, {c.spacingX, 30}, c.minCell, c.aspect);
        grid.app.Step();
        EXPECT_EQ(grid.layouter->cellCol(), c.columns);
        EXPECT_FLOAT_EQ(grid.layouter->cellWidth(), c.cellWidth);
        EXPECT_FLOAT_EQ(grid.layouter->cellHeight(), c.cellHeight);
        EXPECT_EQ(grid.Cell(0).sizeDelta(), glm::vec2(c.cellWidth, c.cellHeight));
        EXPECT_GE(grid.layouter->cellWidth(), c.columns > 1 ? c.minCell : 0.0f);
    }
}

TEST(GridLayouter, CellsGoRowByRowFromTheTopLeftCorner) {
    GridFixture grid(1000, 10);
    grid.app.Step();
    struct Case {
        size_t child;
        glm::vec2 position;
    };
    // Slots of 250 across and 230 + 30 down; each cell's pivot in the middle of its slot.
    for (const Case& c : {Case{0, {125, -130}}, Case{3, {875, -130}}, Case{4, {125, -390}},
                          Case{5, {375, -1.5f * 260}}, Case{9, {375, -650}}}) {
        SCOPED_TRACE(c.child);
        const RectTransform& cell = grid.Cell(c.child);
        EXPECT_EQ(cell.anchorMin(), GridLayouter::ANCHOR_POS);
        EXPECT_EQ(cell.anchorMax(), GridLayouter::ANCHOR_POS);
        EXPECT_EQ(cell.anchoredPosition(), c.position);
        // With the default centred pivot the slot is the cell's own rectangle: left edge at
        // half a gap from the slot's.
        EXPECT_FLOAT_EQ(cell.transform().position().x - grid.rect->transform().position().x,
                        c.position.x - 500);
    }
}

TEST(GridLayouter, TheHeightCountsFullRowsOnly) {
    struct Case {
        int children;
        int rows;
    };
    // Ten in four columns fill three rows, yet only two are full.
    for (const Case& c : {Case{10, 2}, Case{8, 2}, Case{3, 0}, Case{0, 0}, Case{12, 3}}) {
        SCOPED_TRACE(c.children);
        GridFixture grid(1000, c.children);
        grid.app.Step();
        EXPECT_FLOAT_EQ(grid.rect->rectSize().y, GridFixture::PADDING + c.rows * (230.0f + 30));
        EXPECT_FLOAT_EQ(grid.rect->rectSize().x, 1000) << "the width is kept";
    }
}

TEST(GridLayouter, NothingIsLaidOutBeforeTheWidthIsKnownAndAChangedWidthLaysOutAgain) {
    GridFixture grid(0, 2);
    const glm::vec2 authored = grid.Cell(1).anchoredPosition();
    grid.app.Step();
    EXPECT_EQ(grid.layouter->areaWidth(), 0);
    EXPECT_EQ(grid.layouter->cellCol(), 0);
    EXPECT_EQ(grid.Cell(1).anchoredPosition(), authored);
    EXPECT_EQ(grid.Cell(1).sizeDelta(), glm::vec2(100, 100)) << "the cells keep their size";
    EXPECT_FLOAT_EQ(grid.rect->sizeDelta().y, 0) << "nor is the height set";

    grid.rect->SetSizeDelta({1000, 0});
    grid.app.Step();  // the width is watched once a frame
    EXPECT_EQ(grid.layouter->areaWidth(), 1000);
    EXPECT_EQ(grid.Cell(1).anchoredPosition(), glm::vec2(375, -130));
    grid.rect->SetSizeDelta({500, 0});
    grid.app.Step();
    EXPECT_EQ(grid.layouter->cellCol(), 2);
    EXPECT_EQ(grid.Cell(1).anchoredPosition(), glm::vec2(375, -130));
}

TEST(GridLayouter, NewChildrenAreLaidOutOnlyWithAutoLayout) {
    for (const bool autoLayout : {false, true}) {
        SCOPED_TRACE(autoLayout);
        GridFixture grid(1000, 4, {20, 30}, 200, 1, autoLayout);
        grid.app.Step();
        RectTransform& added = grid.AddCell();
        added.SetAnchoredPosition({7, 7});
        grid.app.Step();
        EXPECT_EQ(added.anchoredPosition(), autoLayout ? glm::vec2(125, -390) : glm::vec2(7, 7));
        EXPECT_FLOAT_EQ(grid.rect->rectSize().y, GridFixture::PADDING + 260);

        GameObject::Destroy(grid.Cell(0).gameObject());
        grid.app.Step();  // destroyed at the end of this frame: counted from the next
        grid.app.Step();
        EXPECT_EQ(grid.Cell(0).anchoredPosition(),
                  autoLayout ? glm::vec2(125, -130) : glm::vec2(375, -130));

        grid.rect->SetSizeDelta({999, 0});  // any change of width lays everything out
        grid.app.Step();
        // 999 / 4 − 20 = 229.75 wide: the last of the four remaining cells ends the first row.
        EXPECT_FLOAT_EQ(grid.Cell(3).anchoredPosition().x, 3.5f * 249.75f);
        EXPECT_FLOAT_EQ(grid.Cell(3).anchoredPosition().y, -0.5f * 259.75f);
    }
}
