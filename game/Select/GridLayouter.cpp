/*
 * Computes a column count and cell size from the measured width, then places the children row by
 * row from the top left. Two watchers started in Start call Layout again, one for the child count
 * and one for the width. Layout depends on the width watcher, which alone sets measuredWidth, and
 * finishes by having SetSize adjust the height.
 */
#include "game/Select/GridLayouter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/rx/Sources.h"
#include "engine/ui/RectTransform.h"

namespace lockstep {

void GridLayouter::Start() {
    rectTrans = GetComponent<engine::RectTransform>();
    Layout();
    engine::EveryValueChanged([this] { return gameObject().childCount(); })
        .Subscribe([this](size_t) {
            if (autoLayout) Layout();
        })
        .AddTo(*this);
    engine::EveryValueChanged([this] {
        const engine::RectTransform* rect = rectTrans.Get();
        return rect ? rect->rectSize().x : 0.0f;
    })
        .Subscribe([this](float areaWidth) {
            measuredWidth = areaWidth;
            Layout();
        })
        .AddTo(*this);
}

void GridLayouter::Layout() {
    if (measuredWidth <= 0) return;
    // Each column is charged one full gap, half on either side of its cell. With a width of 1000,
    // minCellWidth 200 and a gap of 10, floor(1000 / 210) gives 4 columns and cells 1000 / 4 - 10
    // = 240 wide. The minimum of 1 also keeps the divisions below from dividing by zero.
    columns = std::max(1, static_cast<int>(std::floor(measuredWidth / (minCellWidth + spacing.x))));
    width = std::max(0.0f, measuredWidth / static_cast<float>(columns) - spacing.x);
    height = width * cellAspect;
    const size_t count = gameObject().childCount();
    for (size_t i = 0; i < count; ++i) {
        engine::RectTransform* r = GetRectTransform(gameObject().GetChild(i));
        // A child without a rectangle still uses up its index, so its cell stays empty.
        if (!r) continue;
        r->SetSizeDelta({width, height});
        r->SetAnchorMin(ANCHOR_POS);
        r->SetAnchorMax(ANCHOR_POS);
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // The half steps aim at cell centres; y is negative because rows run down from the top
        // anchor. With 4 columns and a 250 step, child 5 is in column 1, row 1, at x = 375.
        r->SetAnchoredPosition({(static_cast<float>(col) + 0.5f) * (spacing.x + width),
                                -(static_cast<float>(row) + 0.5f) * (spacing.y + height)});
    }
    SetSize(static_cast<int>(count) / columns);
}

engine::RectTransform* GridLayouter::GetRectTransform(engine::GameObject& obj) {
    auto [entry, added] = rectTransforms.try_emplace(obj.GetObjectId());
    // Only an id not seen before triggers the component lookup; an empty result is kept as well.
    if (added) entry->second = obj.GetComponent<engine::RectTransform>();
    return entry->second.Get();
}

void GridLayouter::SetSize(int row) {
    engine::RectTransform* rect = rectTrans.Get();
    if (!rect) return;
    const float target = paddingBottom + (height + spacing.y) * static_cast<float>(row);
    // The anchors' share of the parent's height stays; sizeDelta makes up the rest.
    const float anchored = rect->rectSize().y - rect->sizeDelta().y;
    // If the anchors supply 600 and the target is 800, sizeDelta.y becomes 200.
    rect->SetSizeDelta({rect->sizeDelta().x, target - anchored});
}

}  // namespace lockstep
