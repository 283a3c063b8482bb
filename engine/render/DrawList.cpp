#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    vertexData.clear();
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

void DrawList::AddTriangles(const DrawVertex* vertices, size_t count, const TextureRef& texture,
                            bool blend, bool depthTest, bool depthWrite) {
    if (count == 0) return;
    if (passList.empty()) BeginPass(glm::mat4(1.0f));
    std::vector<DrawBatch>& batches = passList.back().batches;
    const auto first = static_cast<uint32_t>(vertexData.size());
    vertexData.insert(vertexData.end(), vertices, vertices + count);
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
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
    if (vertexData.size() > vertexCount) vertexData.resize(vertexCount);
}

size_t DrawList::batchCount() const {
    size_t n = 0;
    for (const DrawPass& pass : passList) n += pass.batches.size();
    return n;
}

}  // namespace engine
