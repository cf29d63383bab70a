/*
 * Turns a list of points into a coloured band of varying width. The setters only change
 * positions_; Draw works everything out again on each call: points in world space, distances along
 * the line, then a width and a colour per point for polygons::Strip and Disc. Those three lists
 * run in step and must keep equal lengths.
 */
#include "engine/render/LineRenderer.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include "engine/core/GameObject.h"
#include "engine/render/Polygons.h"

namespace eng {

// A negative count empties the list; points that remain keep their positions.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

// An index out of range is ignored and does not grow the list.
void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::Draw(DrawContext& ctx) const {
    if (positions_.size() < 2) return;
    // Only the points go through the transform; the widths do not scale with the object.
    Affine2 toWorld = useWorldSpace ? Affine2{} : transform()->LocalToWorld();
    std::vector<Vec2> points;
    for (const Vec3& p : positions_) points.push_back(toWorld.Apply(p.xy()));
    if (loop) points.push_back(points.front());

    // Width and colour follow the distance along the line.
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    // For points 3 and then 1 apart, along is 0, 3, 4, so widths from 1 to 2 give 1.75 at the
    // middle point. When all points coincide the length is 0, and 1 avoids dividing by it.
    float total = along.back() > 0 ? along.back() : 1;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (float a : along) {
        widths.push_back(Lerp(startWidth, endWidth, a / total));
        colors.push_back(Color::Lerp(startColor, endColor, a / total));
    }
    ctx.list.Begin(sortKey(), nullptr);
    if (numCornerVertices <= 0) {
        if (loop) {
            // The closing copy of the first point was needed to measure the last edge; here the
            // loop flag closes the strip instead.
            points.pop_back();
            widths.pop_back();
            colors.pop_back();
        }
        polygons::Strip(ctx.list, points, widths, colors, loop);
    } else {
        // Round joints: each segment on its own, with a disc filling every joint.
        int segments = std::max(8, numCornerVertices * 4);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            polygons::Strip(ctx.list, {points[i], points[i + 1]}, {widths[i], widths[i + 1]},
                            {colors[i], colors[i + 1]}, false);
            // An open line of 3 points has one joint, at points[1]; a loop also gets a disc where
            // it closes.
            bool joint = i + 2 < points.size() || loop;
            if (joint) polygons::Disc(ctx.list, points[i + 1], widths[i + 1] * 0.5f, colors[i + 1], segments);
        }
    }
    // A loop has no ends to cap. A disc has at least 8 segments: numCapVertices 1 gives 8, 3 gives
    // 12.
    if (numCapVertices > 0 && !loop) {
        int segments = std::max(8, numCapVertices * 4);
        polygons::Disc(ctx.list, points.front(), widths.front() * 0.5f, colors.front(), segments);
        polygons::Disc(ctx.list, points.back(), widths.back() * 0.5f, colors.back(), segments);
    }
}

void LineRenderer::Bind(ClassBuilder<LineRenderer>& b) {
    b.Base<Renderer>()
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth, Extent())
        .Field("endWidth", &LineRenderer::endWidth, Extent())
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices, Range(0, 32))
        .Field("numCapVertices", &LineRenderer::numCapVertices, Range(0, 32))
        .Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions, Coordinates().AtMost(4096));
}

}  // namespace eng
