#pragma once
// Layout in proportion to the screen, for screens authored as fractions of it:
//
//   UICanvasScale  sets its object's anchors to a rectangle given in percent of the parent
//                  (x, y from the lower left, width, height). With screenRatioScale the height is
//                  first multiplied by the screen's width / height and the rectangle lowered by a
//                  quarter of that height, so a square-ish part keeps its shape on tall screens.
//   UITextScale    sets its text's font size to ratio percent of the screen's height (in canvas
//                  units, cut to a whole number) and its object's anchors from rect as above.
//
// Both apply when they start and again every frame, so a resized window follows. Only the anchors
// change: the rectangle's sizeDelta and position stay as authored (zero for a rectangle that is
// exactly its anchors' box).

#include "engine/core/Component.h"
#include "engine/data/FieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

/// A rectangle in percent of a parent rectangle, from its lower left; in data [x, y, width, height].
struct PercentRect {
    float x = 0, y = 0, width = 100, height = 100;
    bool operator==(const PercentRect&) const = default;
};

/// The anchors (min, max) of a rectangle, in fractions of the parent. With screenRatio (the
/// screen's width / height, > 0) the height is scaled by it and the rectangle lowered by a
/// quarter of the new height first.
void PercentAnchors(PercentRect rect, float screenRatio, Vec2& anchorMin, Vec2& anchorMax);

class UICanvasScale : public Component {
    ENG_CLASS(UICanvasScale)

public:
    bool screenRatioScale = false;
    PercentRect rect;
    Ref<RectTransform> rectTransform;  ///< the object's own rectangle when unset

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
    static void Bind(ClassBuilder<UICanvasScale>& b);
};

class UITextScale : public Component {
    ENG_CLASS(UITextScale)

public:
    float ratio = 10;  ///< font size in percent of the screen's height
    PercentRect rect;
    Ref<Text> text;                    ///< the object's own text when unset
    Ref<RectTransform> rectTransform;  ///< the object's own rectangle when unset

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
    static void Bind(ClassBuilder<UITextScale>& b);
};

}  // namespace eng::ui

namespace eng {

namespace fieldio {
bool ReadPercentRect(const JsonValue& j, ui::PercentRect& out, ReadContext& ctx);
inline constexpr char PERCENTRECT_NAME[] = "[x, y, width, height]";
}  // namespace fieldio

template <>
struct FieldCodec<ui::PercentRect> : PlainCodec<ui::PercentRect, fieldio::ReadPercentRect, fieldio::PERCENTRECT_NAME> {
    static Json Write(const ui::PercentRect& r, const WriteContext&) {
        return Json::array({r.x, r.y, r.width, r.height});
    }
};

}  // namespace eng
