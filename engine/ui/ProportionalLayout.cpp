/*
 * Turns rectangles given in percent into anchors on a RectTransform, and sets a text's font size
 * from the screen's height. Both Apply methods find their target through Own and hand rect to
 * PercentAnchors; only UICanvasScale can pass a real screen ratio, UITextScale passes 0. The
 * anchors written here are input for a layout pass, which works out the rectangle from them.
 */
#include "engine/ui/ProportionalLayout.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/FieldRange.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace fieldio {
bool ReadPercentRect(const JsonValue& j, ui::PercentRect& out, ReadContext& ctx) {
    if (!(j.is_array() && j.size() == 4)) {
        ctx.Error(std::string("expected ") + PERCENTRECT_NAME + ", got " + ReadContext::Describe(j));
        return false;
    }
    float v[4] = {0, 0, 0, 0};
    bool ok = true;
    for (size_t i = 0; i < 4; ++i) {
        ctx.Push(i);
        // ReadFloat stands before "&& ok" so that it runs for all four entries: a bad first number
        // does not keep a bad third from being read. The target is written only when all four
        // succeed.
        ok = ReadFloat(j[i], v[i], ctx) && ok;
        ctx.Pop();
    }
    if (ok) out = {v[0], v[1], v[2], v[3]};
    return ok;
}
}  // namespace fieldio

namespace ui {

namespace {
// The component's own rectangle unless another is named.
template <class T>
T* Own(Ref<T>& ref, Component& self) {
    // The found component is stored in the caller's field, so the search is repeated only while
    // the reference is empty.
    if (!ref) ref = self.gameObject()->GetComponent<T>();
    return ref.Get();
}
}  // namespace

void PercentAnchors(PercentRect rect, float screenRatio, Vec2& anchorMin, Vec2& anchorMax) {
    // Example: {10, 40, 80, 20} at ratio 0.5 gets height 10 and y 37.5, so the anchors become
    // (0.1, 0.375) and (0.9, 0.475).
    if (screenRatio > 0) {
        rect.height *= screenRatio;
        rect.y -= rect.height / 4;
    }
    anchorMin = {rect.x / 100, rect.y / 100};
    anchorMax = {(rect.x + rect.width) / 100, (rect.y + rect.height) / 100};
}

void UICanvasScale::Apply() {
    RectTransform* rt = Own(rectTransform, *this);
    if (!rt) return;
    float ratio = 0;
    if (screenRatioScale) {
        int w = Input::screenWidth(), h = Input::screenHeight();
        if (w <= 0 || h <= 0) return;  // no screen yet: keep the authored anchors
        ratio = static_cast<float>(w) / static_cast<float>(h);
    }
    PercentAnchors(rect, ratio, rt->anchorMin, rt->anchorMax);
}

void UITextScale::Apply() {
    // The anchors are set before the checks below because they need no text, canvas or screen
    // size.
    if (RectTransform* rt = Own(rectTransform, *this)) PercentAnchors(rect, 0, rt->anchorMin, rt->anchorMax);
    Text* t = Own(text, *this);
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    int w = Input::screenWidth(), h = Input::screenHeight();
    if (!t || !canvas || w <= 0 || h <= 0) return;
    // Font sizes are canvas units: the screen's height in them is its pixels over the scale.
    float height = static_cast<float>(h) / canvas->ScaleFor(w, h);
    // With ratio 10, a 1920 pixel high screen and canvas scale 2, the height is 960 units and the
    // font size 96.
    t->fontSize = std::floor(ratio / 100 * height);
}

void UICanvasScale::Bind(ClassBuilder<UICanvasScale>& b) {
    b.Field("screenRatioScale", &UICanvasScale::screenRatioScale)
        .Field("rect", &UICanvasScale::rect)
        .Field("rectTransform", &UICanvasScale::rectTransform);
}

void UITextScale::Bind(ClassBuilder<UITextScale>& b) {
    b.Field("ratio", &UITextScale::ratio, Range(0, 100))
        .Field("rect", &UITextScale::rect)
        .Field("text", &UITextScale::text)
        .Field("rectTransform", &UITextScale::rectTransform);
}

}  // namespace ui
}  // namespace eng
