/*
 * Collects triangles into shared vertex and index arrays, each command owning one contiguous range
 * of both. Geometry and mask quads go to the newest command, so a command is finished once the
 * next one begins. Sorting rearranges only a list of command numbers, and everything that walks
 * the drawing order reads through InOrder. To draw, a caller steps from batch to batch with
 * BatchEnd, takes the texture from BatchImage and the geometry from MergeBatch. These three share
 * PlacementOf, so they agree on whether a command draws from a shared page.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/render/Atlas.h"

namespace eng {

// The vectors keep their capacity for the next fill, and the view stays as it was set.
void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    order_.clear();
    maskQuads_.clear();
}

namespace {
template <class T>
void AppendBytes(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
// Image ids start at 1, so the zeros written for an untextured command cannot match a real
// picture.
void AppendImage(std::string& out, const Image* image) {
    AppendBytes(out, image ? image->id() : 0);
    AppendBytes(out, image ? image->revision() : 0);
}
}  // namespace

void DrawList::AppendSignature(std::string& out) const {
    // Fields are written one by one because the whole struct would bring in padding and pointer
    // values. The sort key is left out: it affects the picture only through the order walked here.
    for (size_t n = 0; n < commands_.size(); ++n) {
        const DrawCommand& c = InOrder(n);
        AppendImage(out, c.image.get());
        AppendBytes(out, c.blend);
        AppendBytes(out, c.mask);
        for (uint32_t v : {c.firstVertex, c.vertexCount, c.firstIndex, c.indexCount, c.firstMask, c.maskCount})
            AppendBytes(out, v);
    }
    for (const MaskQuad& q : maskQuads_) {
        AppendImage(out, q.image.get());
        AppendBytes(out, q.corners);
    }
    out.append(reinterpret_cast<const char*>(vertices_.data()), vertices_.size() * sizeof(SDL_Vertex));
    out.append(reinterpret_cast<const char*>(indices_.data()), indices_.size() * sizeof(int));
}

// The counts start at zero and the three first values mark the current array ends, which is what
// makes each command's ranges contiguous.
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
// The view is applied when a vertex is added, so a later SetView does not move geometry already in
// the list.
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

// The indices are those AddVertex returned for the current command, and at least one command must
// exist. AddQuad raises inQuad_ so that its own two triangles leave onlyQuads true.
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
    // Each further corner closes one triangle with the first: five corners give (0,1,2), (0,2,3)
    // and (0,3,4).
    for (size_t i = 2; i < polygon.size(); ++i) {
        int next = AddVertex(polygon[i]);
        AddTriangle(first, prev, next);
        prev = next;
    }
}

const AtlasPlacement* DrawList::PlacementOf(const DrawCommand& c) const {
    if (!c.image) return nullptr;
    const AtlasPlacement* p = AtlasPages::Find(*c.image);
    if (!p) return nullptr;
    // Coordinates that reach beyond the copied part would read the page's neighbours.
    float w = static_cast<float>(c.image->width()), h = static_cast<float>(c.image->height());
    const SDL_Rect& r = p->from;
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const SDL_FPoint& t = vertices_[c.firstVertex + i].tex_coord;
        float x = t.x * w, y = t.y * h;
        // The hundredth of a pixel allows for float rounding at the edges. A repeating coordinate
        // such as 1.5 on a 64 pixel wide image lands at 96, so that command keeps its own image.
        if (x < static_cast<float>(r.x) - 0.01f || y < static_cast<float>(r.y) - 0.01f ||
            x > static_cast<float>(r.x + r.w) + 0.01f || y > static_cast<float>(r.y + r.h) + 0.01f)
            return nullptr;
    }
    return p;
}

const Image* DrawList::BatchImage(const DrawCommand& c) const {
    const AtlasPlacement* p = PlacementOf(c);
    return p ? p->page.get() : c.image.get();
}

size_t DrawList::BatchEnd(size_t n) const {
    auto masked = [](const DrawCommand& c) { return c.mask != MaskMode::None && c.maskCount > 0; };
    const DrawCommand& first = InOrder(n);
    // The result is at least n + 1, so a loop over batches always moves on.
    size_t end = n + 1;
    if (masked(first)) return end;
    const Image* image = BatchImage(first);
    while (end < commands_.size()) {
        const DrawCommand& c = InOrder(end);
        if (masked(c) || c.blend != first.blend || BatchImage(c) != image) break;
        end++;
    }
    return end;
}

void DrawList::MergeBatch(size_t begin, size_t end, std::vector<SDL_Vertex>& vertices,
                          std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    for (size_t n = begin; n < end; ++n) {
        const DrawCommand& c = InOrder(n);
        // Stored indices count from their own command's first vertex. After a first command of 4
        // vertices, the second's 0..3 become 4..7.
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), vertices_.begin() + c.firstVertex,
                        vertices_.begin() + c.firstVertex + c.vertexCount);
        if (const AtlasPlacement* p = PlacementOf(c)) {
            // From the picture's own image onto its place on the page.
            float w = static_cast<float>(c.image->width()), h = static_cast<float>(c.image->height());
            float pw = static_cast<float>(p->page->width()), ph = static_cast<float>(p->page->height());
            for (size_t i = static_cast<size_t>(base); i < vertices.size(); ++i) {
                SDL_FPoint& t = vertices[i].tex_coord;
                // For example, u 0.5 on a 64 wide image with dx 100 on a 1024 wide page becomes
                // (32 + 100) / 1024, about 0.129.
                t = {(t.x * w + static_cast<float>(p->dx)) / pw, (t.y * h + static_cast<float>(p->dy)) / ph};
            }
        }
        for (uint32_t i = 0; i < c.indexCount; ++i) indices.push_back(base + indices_[c.firstIndex + i]);
    }
}

void DrawList::Sort() {
    // Only the numbers move; the commands stay in adding order along with their ranges. Commands
    // with equal keys keep the order they were added in.
    order_.resize(commands_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::stable_sort(order_.begin(), order_.end(),
                     [this](uint32_t a, uint32_t b) { return SortKey::Before(commands_[a].key, commands_[b].key); });
}

}  // namespace eng
