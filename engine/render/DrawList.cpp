/*
 * Collects a frame's vertices in one array and its draw calls as batches grouped by pass, while
 * tracking which vertices differ from the last frame. The array never shrinks, so after Clear the
 * old vertices still lie in place, and a stamped run that lands where it was before needs no copy.
 * Both frames' stamps are listed in order of position, which lets AddTriangles match them with a
 * single forward cursor.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    used = 0;
    untouchedFrom = 0;
    changed.clear();
    // This frame's stamps become the ones to compare with, and the older list is emptied for
    // reuse.
    std::swap(stamped, lastStamped);
    stamped.clear();
    lastSeen = 0;
    ++frames;
    ReleasePasses(0);
    clearColor = {0, 0, 0, 1};
}

void DrawList::BeginPass(const glm::mat4& toClip) {
    std::vector<DrawBatch> batches;
    if (!spareBatches.empty()) {
        batches = std::move(spareBatches.back());
        spareBatches.pop_back();
    }
    passList.push_back({toClip, std::move(batches)});
}

void DrawList::ReleasePasses(size_t keep) {
    while (passList.size() > keep) {
        passList.back().batches.clear();
        spareBatches.push_back(std::move(passList.back().batches));
        passList.pop_back();
    }
}

size_t DrawList::Append(size_t count) {
    const size_t first = used;
    used += count;
    if (vertexData.size() < used) vertexData.resize(used);
    // A high-water mark that Rewind leaves alone: places below it were already handed out this
    // frame, so their contents can't be taken for last frame's.
    untouchedFrom = std::max(untouchedFrom, used);
    return first;
}

void DrawList::AddTriangles(const DrawVertex* vertices, size_t count, const TextureRef& texture,
                            bool blend, bool depthTest, bool depthWrite, uint64_t stamp) {
    if (count == 0) return;
    if (passList.empty()) BeginPass(glm::mat4(1.0f));
    std::vector<DrawBatch>& batches = passList.back().batches;
    bool kept = false;
    // Checked before Append, which raises untouchedFrom past this run.
    if (stamp != 0 && used >= untouchedFrom) {
        // Both frames add in place order, so the last frame's candidates are met in order.
        while (lastSeen < lastStamped.size() && lastStamped[lastSeen].first < used) ++lastSeen;
        kept = lastSeen < lastStamped.size() && lastStamped[lastSeen].first == used &&
               lastStamped[lastSeen].count == count && lastStamped[lastSeen].stamp == stamp;
    }
    const size_t at = Append(count);
    if (stamp != 0) stamped.push_back({at, count, stamp});
    if (!kept) {
        std::copy(vertices, vertices + count, vertexData.begin() + static_cast<ptrdiff_t>(at));
        // Touching ranges are joined: 36 vertices at 0 and then 36 at 36 leave one range of 72.
        if (!changed.empty() && changed.back().first + changed.back().count == at) {
            changed.back().count += count;
        } else {
            changed.push_back({at, count});
        }
    }
    const auto first = static_cast<uint32_t>(at);
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        // Only the newest batch may grow, which keeps the drawing order; a different state in
        // between starts a new batch.
        if (last.texture == texture && last.blend == blend && last.depthTest == depthTest &&
            last.depthWrite == depthWrite && last.first + last.count == first) {
            last.count += static_cast<uint32_t>(count);
            return;
        }
    }
    batches.push_back({texture, blend, depthTest, depthWrite, first, static_cast<uint32_t>(count)});
}

void DrawList::Rewind(size_t passCount, size_t vertexCount) {
    ReleasePasses(passCount);
    if (used <= vertexCount) return;
    used = vertexCount;
    // What lies past the new end is written again (and copied) if it comes back.
    while (!stamped.empty() && stamped.back().first >= vertexCount) stamped.pop_back();
    while (!changed.empty() && changed.back().first >= vertexCount) changed.pop_back();
    if (!changed.empty()) {
        Range& last = changed.back();
        // Cuts a range that crosses the new end: {0, 72} rewound to 50 vertices becomes {0, 50}.
        last.count = std::min(last.count, vertexCount - last.first);
    }
}

size_t DrawList::batchCount() const {
    size_t n = 0;
    for (const DrawPass& pass : passList) n += pass.batches.size();
    return n;
}

}  // namespace engine
