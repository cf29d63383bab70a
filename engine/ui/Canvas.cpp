/*
 * Places a canvas's object tree and uses the result in two ways: Layout collects raycast targets,
 * while DrawScreen adds geometry to a draw list. Both go through Pass, which sets the scale and
 * the root frame, and Walk, which hands frames down by value, so a group's settings reach only its
 * own subtree. Raycast answers from the list left by the latest Layout, not from the latest draw.
 * OnEnable lists the canvas with the UI system and the renderer, and Detach undoes both.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/FieldRange.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng::ui {
namespace {
UIFrame ChildFrame(const UIFrame& parent, GameObject* child) {
    Transform* t = child->transform();
    Vec3 local = t->localPosition();
    Vec2 pivot{0.5f, 0.5f}, pivotPoint, size;
    if (auto* rt = child->GetComponent<RectTransform>()) {
        pivot = rt->pivot;
        RectTransform::Place(parent.min, parent.max, rt->anchorMin, rt->anchorMax, rt->pivot, local.xy(), rt->sizeDelta,
                             pivotPoint, size);
    } else {
        // Without a RectTransform the local position is an offset from the centre of the parent's
        // rectangle.
        size = parent.size();
        pivotPoint = (parent.min + parent.max) * 0.5f + local.xy();
    }
    UIFrame f = parent;
    f.toScreen = parent.toScreen * Affine2::TRS(pivotPoint, t->localEulerAngles().z, t->localScale().xy());
    // The frame's origin is the pivot, so rotation and scale act about it. A 200 x 100 object with
    // pivot (0.5, 0) spans (-100, 0) to (100, 100).
    f.min = {-size.x * pivot.x, -size.y * pivot.y};
    f.max = f.min + size;
    f.placed = true;
    return f;
}
}  // namespace

struct Canvas::Visitor {
    UIDrawContext* draw = nullptr;  // nullptr: the layout pass of the input step
};

// Mixes the two ratios as logarithms: 2160 x 1920 against 1080 x 1920 gives 1 and 0, so an even
// mix is 0.5 and the scale about 1.41. Sizes of zero or less return 1, which keeps the logarithms
// defined and Pass from dividing by zero.
float Canvas::ScaleFor(int width, int height) const {
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float byWidth = std::log2(width / referenceResolution.x);
    float byHeight = std::log2(height / referenceResolution.y);
    return std::exp2(Lerp(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

void Canvas::Pass(int width, int height, Visitor& visitor) {
    scale_ = ScaleFor(width, height);
    size_ = {width / scale_, height / scale_};
    // Only a layout pass refills the targets, so a draw pass must leave them alone or Raycast
    // would find nothing until the next layout.
    if (!visitor.draw) targets_.clear();
    UIFrame root;
    root.toScreen = Affine2::TRS({}, 0, {scale_, scale_});
    root.min = {};
    root.max = size_;
    root.placed = true;
    Walk(gameObject(), root, visitor);
}

void Canvas::Walk(GameObject* object, const UIFrame& placed, Visitor& visitor) {
    UIFrame frame = placed;
    // A group also affects graphics on its own object. Nested alphas multiply (0.5 inside 0.5
    // gives 0.25), and a flag switched off above cannot be switched on again below.
    if (auto* group = object->GetComponent<CanvasGroup>(); group && group->enabled()) {
        frame.alpha *= Clamp01(group->alpha);
        frame.interactable = frame.interactable && group->interactable;
        frame.blocksRaycasts = frame.blocksRaycasts && group->blocksRaycasts;
    }
    // Every behaviour hears of the frame first, so a button sets its graphic's state before it draws.
    for (auto& c : object->components())
        if (auto* b = dynamic_cast<UIBehaviour*>(c.get())) b->SetFrame(frame);
    for (auto& c : object->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        if (visitor.draw) {
            // Fully transparent graphics are skipped here but not in the layout branch, so an
            // invisible one can still take presses.
            if (g->DrawColor().a > 0) SafeCall(g, "DrawUI", [&] { g->DrawUI(*visitor.draw); });
        } else if (g->raycastTarget && frame.blocksRaycasts) {
            targets_.emplace_back(g);
        }
    }
    for (int i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        if (!child->activeSelf() || child->GetComponent<Canvas>()) continue;  // a nested canvas draws itself
        Walk(child, ChildFrame(frame, child), visitor);
    }
}

void Canvas::Layout(int width, int height) {
    Visitor visitor;
    Pass(width, height, visitor);
}

// Takes the scale from the current screen size rather than the last pass, so it needs no earlier
// layout. At scale 1 on a 1080 x 1920 screen, the upper right corner gives (540, 960). A missing
// camera or empty screen gives zero, the same as the centre.
Vec2 Canvas::WorldToCanvas(Vec3 world, const Camera* camera) const {
    if (!camera) camera = Camera::main(gameObject()->world());
    int w = Input::screenWidth(), h = Input::screenHeight();
    if (!camera || w <= 0 || h <= 0) return {};
    Vec2 screen = camera->WorldToScreenPoint(world.xy());
    Vec2 viewport{screen.x / static_cast<float>(w), screen.y / static_cast<float>(h)};
    float scale = ScaleFor(w, h);
    Vec2 size{static_cast<float>(w) / scale, static_cast<float>(h) / scale};
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

// Searches backwards because the last target drawn lies on top. Targets may have gone or been
// disabled since the layout, hence the checks.
Graphic* Canvas::Raycast(Vec2 screen) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        Graphic* g = it->Get();
        if (g && g->isActiveAndEnabled() && g->Raycast(screen)) return g;
    }
    return nullptr;
}

void Canvas::DrawScreen(DrawList& list, int width, int height) {
    // Layout works in input pixels (y up); the overlay's list takes pixels with y down.
    list.SetView(Affine2{1, 0, 0, -1, 0, static_cast<float>(height)});
    // One count over the world's canvases, so canvases of the same order keep theirs apart.
    uint64_t unlisted = 0;
    UIDrawContext ctx{list, sortingOrder, ui_ ? &ui_->drawSequence_ : &unlisted, ScaleFor(width, height)};
    Visitor visitor{&ctx};
    Pass(width, height, visitor);
    list.SetView({});
}

// A canvas freed while still listed (a component freed without being disabled first) must not
// stay behind as a dangling entry.
Canvas::~Canvas() {
    Detach();
}

void Canvas::OnEnable() {
    // One canvas draws an object's tree; a second on the same object would walk it again.
    if (gameObject()->GetComponent<Canvas>() != this) {
        LogErrorOnce(gameObject()->Path() + ": a second Canvas on one object is left out");
        // Leaves ui_ and attached_ null, so a later Detach has nothing to undo.
        return;
    }
    ui_ = UISystem::Of(world());
    ui_->Add(this);
    attached_ = RenderSystem::Of(world());
    attached_->AddScreenLayer(this);
}

void Canvas::OnDisable() {
    Detach();
}

// Clearing both pointers makes a second call do nothing, as when the destructor follows OnDisable.
void Canvas::Detach() {
    if (ui_) ui_->Remove(this);
    ui_ = nullptr;
    if (attached_) attached_->RemoveScreenLayer(this);
    attached_ = nullptr;
}

void Canvas::Bind(ClassBuilder<Canvas>& b) {
    b.Field("sortingOrder", &Canvas::sortingOrder, Range(-32768, 32767))
        .Field("referenceResolution", &Canvas::referenceResolution, Range(1, 16384))
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Range(0, 1));
}

}  // namespace eng::ui
