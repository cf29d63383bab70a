/*
 * Records where an object has been and draws that path as a strip. LateUpdate drops expired points
 * and adds new ones; Draw only reads points_ and head_, ageing each point against the current
 * time. Switching emitting off stops recording, while the existing points keep fading.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Polygons.h"

namespace eng {

void TrailRenderer::LateUpdate() {
    double now = Time::timeAsDouble();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    head_ = transform()->position().xy();
    if (!emitting) return;
    // With a distance of 0.1 and steps of 0.04 in one direction, a point is added every third
    // frame; an empty trail takes one at once.
    if (points_.empty() || Vec2::Distance(points_.back().position, head_) >= minVertexDistance)
        points_.push_back({head_, now});
}

void TrailRenderer::Draw(DrawContext& ctx) const {
    if (points_.empty() || time <= 0) return;
    double now = Time::timeAsDouble();
    std::vector<Vec2> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    auto add = [&](Vec2 p, double born) {
        // With time 1 and the default widths, a point 0.25 seconds old has t = 0.25 and width
        // 0.15.
        float t = Clamp01(static_cast<float>((now - born) / time));  // 0 at the object, 1 at the end
        points.push_back(p);
        widths.push_back(Lerp(startWidth, endWidth, t));
        colors.push_back(Color::Lerp(startColor, endColor, t));
    };
    for (const Point& p : points_) add(p.position, p.born);
    // Bridges the gap from the last recorded point to the object, which may be nearly
    // minVertexDistance.
    if (emitting) add(head_, now);
    if (points.size() < 2) return;
    ctx.list.Begin(sortKey(), nullptr);
    polygons::Strip(ctx.list, points, widths, colors, false);
}

void TrailRenderer::Bind(ClassBuilder<TrailRenderer>& b) {
    b.Base<Renderer>()
        .Field("time", &TrailRenderer::time, Range(0, 1000))
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance, Extent())
        .Field("startWidth", &TrailRenderer::startWidth, Extent())
        .Field("endWidth", &TrailRenderer::endWidth, Extent())
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace eng
