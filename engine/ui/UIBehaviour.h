#pragma once
// The base of every component that lives under a canvas. Each layout pass of the canvas hands it
// the frame its object was placed in (a matrix from the object's local UI space to screen pixels,
// and the object's rectangle in that space) and what the canvas groups above it allow. Screen
// pixels here are the input convention: origin at the bottom left of the game area, y up.
//
// A behaviour that wants the pointer overrides HandlesPointer and the pointer hooks; the UI sends
// a press to the nearest such behaviour on the hit object or above it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

/// Where the last layout pass put an object.
struct UIFrame {
    Affine2 toScreen;  ///< local UI units to screen pixels (y up)
    Vec2 min, max;     ///< the rectangle in local UI units (the pivot is the origin)
    float alpha = 1;   ///< product of the canvas groups above
    bool interactable = true;
    bool blocksRaycasts = true;
    bool placed = false;  ///< false until a layout pass reached the object

    Vec2 size() const { return max - min; }
    /// Whether a screen point (y up) falls inside the rectangle.
    bool Contains(Vec2 screen) const;
    /// A screen point in local UI units.
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen.Inverse().Apply(screen); }
};

/// What a pointer hook is told.
struct PointerEventData {
    Vec2 position;       ///< screen pixels, y up
    Vec2 pressPosition;  ///< where the press began
    Vec2 delta;          ///< movement since the last frame
};

class UIBehaviour : public Component {
    ENG_CLASS(UIBehaviour)

public:
    /// The frame of the last layout pass.
    const UIFrame& frame() const { return frame_; }
    /// Called by the canvas for each layout pass.
    virtual void SetFrame(const UIFrame& frame) { frame_ = frame; }

    /// Whether presses are sent here.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Press and release on the same behaviour.
    virtual void OnPointerClick(const PointerEventData&) {}
    /// While pressed: whether the pointer is over this behaviour now.
    virtual void OnPressInside(bool inside) {}

private:
    UIFrame frame_;
};

}  // namespace eng::ui
