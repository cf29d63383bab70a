#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle. The anchors are points
// of the parent's rectangle in [0, 1]: equal anchors pin the object to one point with a fixed size,
// apart anchors stretch it with the parent. The pivot is the point of the object's own rectangle
// (in [0, 1]) that sits at the anchored position, and the point it turns and scales about.
//
//   anchor box    = parent min + parent size * anchorMin .. parent min + parent size * anchorMax
//   size          = anchor box size + sizeDelta
//   pivot point   = anchor box min + anchor box size * pivot + anchoredPosition
//
// The anchored position is the object's local position (x, y), so local moves, tweens and
// animation clips move UI objects as they move world objects; rotation and scale come from the
// transform too. Units are the canvas's reference pixels (1080 across a 9:16 reference screen).

#include "engine/ui/UIBehaviour.h"

namespace eng {
template <class T>
class ClassBuilder;
}

namespace eng::ui {

class RectTransform : public UIBehaviour {
    ENG_CLASS(RectTransform)

public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    /// The lower left corner's offset from the anchor box's lower left corner.
    Vec2 offsetMin() const { return anchoredPosition() - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    /// The upper right corner's offset from the anchor box's upper right corner.
    Vec2 offsetMax() const {
        return anchoredPosition() + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    /// Anchors together at one point, size kept.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    /// Places a rectangle in a parent rectangle (both in the parent's units): the pivot point
    /// and the size. Pure, for the layout pass and its tests.
    static void Place(Vec2 parentMin, Vec2 parentMax, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                      Vec2 sizeDelta, Vec2& pivotPoint, Vec2& size);

    /// The four corners on the screen after the last layout (lower left, lower right, upper
    /// right, upper left; pixels, y up).
    void GetScreenCorners(Vec2 (&corners)[4]) const;

    static void Bind(ClassBuilder<RectTransform>& b);
};

}  // namespace eng::ui
