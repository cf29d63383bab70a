#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    order_.clear();
    maskQuads_.clear();
}

void DrawList::Begin(const SortKey& key, std::shared_ptr<Image> image, SDL_BlendMode blend) {
    DrawCommand c;
    c.key = key;
    c.image = std::move(image);
    c.blend = blend;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.firstMask = static_cast<uint32_t>(maskQuads_.size());
    commands_.push_back(std::move(c));
}

namespace {
SDL_Vertex ToScreen(const Affine2& view, const DrawVertex& v) {
    Vec2 p = view.Apply(v.position);
    return SDL_Vertex{{p.x, p.y},
                      {ChannelByte(v.color.r), ChannelByte(v.color.g), ChannelByte(v.color.b), ChannelByte(v.color.a)},
                      {v.uv.x, v.uv.y}};
}
}  // namespace

int DrawList::AddVertex(const DrawVertex& v) {
    if (commands_.empty()) Begin({}, nullptr);
    vertices_.push_back(ToScreen(view_, v));
    return static_cast<int>(commands_.back().vertexCount++);
}

void DrawList::SetMask(MaskMode mode) {
    if (commands_.empty()) Begin({}, nullptr);
    commands_.back().mask = mode;
}

void DrawList::AddMaskQuad(std::shared_ptr<Image> image, const DrawVertex (&corners)[4]) {
    if (commands_.empty()) Begin({}, nullptr);
    MaskQuad q;
    q.image = std::move(image);
    for (int k = 0; k < 4; ++k) q.corners[k] = ToScreen(view_, corners[k]);
    maskQuads_.push_back(std::move(q));
    ++commands_.back().maskCount;
}

void DrawList::AddTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
    commands_.back().indexCount += 3;
    if (!inQuad_) commands_.back().onlyQuads = false;
}

void DrawList::AddQuad(const DrawVertex (&corners)[4]) {
    inQuad_ = true;
    int i0 = AddVertex(corners[0]);
    int i1 = AddVertex(corners[1]);
    int i2 = AddVertex(corners[2]);
    int i3 = AddVertex(corners[3]);
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
    inQuad_ = false;
}

void DrawList::AddConvex(const std::vector<DrawVertex>& polygon) {
    if (polygon.size() < 3) return;
    int first = AddVertex(polygon[0]);
    int prev = AddVertex(polygon[1]);
    for (size_t i = 2; i < polygon.size(); ++i) {
        int next = AddVertex(polygon[i]);
        AddTriangle(first, prev, next);
        prev = next;
    }
}

void DrawList::Sort() {
    order_.resize(commands_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::stable_sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        return SortKey::Before(commands_[a].key, commands_[b].key);
    });
}

}  // namespace eng
