/*
 * Holds the arithmetic that places a UI rectangle in its parent and the edits that move one corner
 * of it. The anchored position has no field of its own: it is read from and written to the
 * transform's local position, so the offset setters change sizeDelta here and the position there.
 * Hit tests and screen corners use the frame stored by the last layout pass, so they do not see an
 * edit until the next one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/FieldRange.h"

namespace eng::ui {

bool UIFrame::Contains(Vec2 screen) const {
    // The determinant check also keeps a matrix without an inverse away from ScreenToLocal.
    if (!placed || std::fabs(toScreen.Determinant()) < 1e-12f) return false;  // a zero scale hides it
    Vec2 p = ScreenToLocal(screen);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

Vec2 RectTransform::anchoredPosition() const {
    return transform()->localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // The local z is read back and kept, since only x and y belong to the layout.
    Vec3 l = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 change = v - offsetMin();
    sizeDelta -= change;
    // Moving by the share 1 - pivot keeps the upper right corner still. With pivot 0.5, size 100
    // and position 0, moving the lower left offset from -50 to -30 gives size 80 and position 10,
    // so the upper right offset stays 50.
    SetAnchoredPosition(anchoredPosition() + Vec2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 change = v - offsetMax();
    sizeDelta += change;
    SetAnchoredPosition(anchoredPosition() + Vec2{change.x * pivot.x, change.y * pivot.y});
}

void RectTransform::Place(Vec2 parentMin, Vec2 parentMax, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 anchoredPosition,
                          Vec2 sizeDelta, Vec2& pivotPoint, Vec2& size) {
    // Example for one axis: parent 0 to 1080, anchors 0.25 and 0.75, pivot 0.5, position 10,
    // sizeDelta -40. The box starts at 270 and is 540 wide, so the size is 500 and the pivot point
    // 550.
    Vec2 parentSize = parentMax - parentMin;
    Vec2 boxMin = parentMin + Vec2{parentSize.x * aMin.x, parentSize.y * aMin.y};
    Vec2 boxSize{parentSize.x * (aMax.x - aMin.x), parentSize.y * (aMax.y - aMin.y)};
    size = boxSize + sizeDelta;
    pivotPoint = boxMin + Vec2{boxSize.x * pivot.x, boxSize.y * pivot.y} + anchoredPosition;
}

void RectTransform::GetScreenCorners(Vec2 (&corners)[4]) const {
    const UIFrame& f = frame();
    // Each corner goes through the matrix by itself, so a turned rectangle gives its true corners
    // and not a bounding box.
    corners[0] = f.toScreen.Apply(f.min);
    corners[1] = f.toScreen.Apply({f.max.x, f.min.y});
    corners[2] = f.toScreen.Apply(f.max);
    corners[3] = f.toScreen.Apply({f.min.x, f.max.y});
}

void RectTransform::Bind(ClassBuilder<RectTransform>& b) {
    constexpr FieldRange ANCHOR = Range(-10, 10);  // anchors outside the parent are allowed, within reason
    constexpr FieldRange UNITS = Range(-1e5, 1e5);
    b.Base<UIBehaviour>()
        .Field("anchorMin", &RectTransform::anchorMin, ANCHOR)
        .Field("anchorMax", &RectTransform::anchorMax, ANCHOR)
        .Field("pivot", &RectTransform::pivot, ANCHOR)
        .Field("sizeDelta", &RectTransform::sizeDelta, UNITS)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, UNITS);
}

}  // namespace eng::ui
