/*
 * Keeps one world's list of enabled canvases and turns the mouse state into presses, drags and
 * clicks on them. OnInput drives the routing: it forces a new layout, raycasts from the top canvas
 * down, climbs from the hit graphic to a handler and remembers that handler until the release.
 * Other code may ask for a hit before OnInput has run in a frame, so Raycast makes sure of the
 * layout itself.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/PointerOverUI.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

namespace eng::ui {

UISystem* UISystem::Of(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<UISystem>()) return s;
    // The world's pointer picking asks the UI through this one question.
    SetPointerOverUIQuery([] {
        // The current world is looked up at each call, so the query keeps no pointer to a system
        // that may be gone by then.
        UISystem* s = Current();
        return s && s->IsPointerOverUI();
    });
    return world->AddSystem<UISystem>();
}

UISystem::~UISystem() {
    // The world frees its objects before its systems; anything still listed only forgets us.
    for (Canvas* c : canvases_) c->ui_ = nullptr;
}

void UISystem::Add(Canvas* canvas) {
    canvases_.push_back(canvas);
}
void UISystem::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

std::vector<Canvas*> UISystem::canvases() const {
    std::vector<Canvas*> out = canvases_;
    // Drawn last is on top: a higher order, or the same order enabled later.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Enabled as A (order 0), B (1), C (0): the sort gives A, C, B and the reversal B, C, A, so
    // the later of two equal orders comes first.
    std::reverse(out.begin(), out.end());
    return out;
}

UISystem* UISystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<UISystem>() : nullptr;
}

void UISystem::EnsureLayout() {
    if (laidOutFrame_ == Time::frameCount()) return;
    laidOutFrame_ = Time::frameCount();
    for (Canvas* c : canvases()) c->Layout(Input::screenWidth(), Input::screenHeight());
}

Graphic* UISystem::Raycast(Vec2 screen) {
    EnsureLayout();
    for (Canvas* c : canvases())
        if (Graphic* g = c->Raycast(screen)) return g;
    return nullptr;
}

bool UISystem::IsPointerOverUI() {
    // The release frame still counts as captured; OnInput clears the flag only in a frame where
    // the button is neither pressed, held nor released.
    if (captured_ && (Input::GetMouseButton() || Input::GetMouseButtonUp())) return true;
    return Raycast(Input::mousePosition()) != nullptr;
}

UIBehaviour* UISystem::HandlerFor(Graphic* hit) {
    for (GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* b = dynamic_cast<UIBehaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && b->HandlesPointer()) return b;
        }
        // The object holding the canvas has had its own components tried by now; handlers further
        // up do not get this canvas's presses.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

InputField* UISystem::focused() const {
    return focused_.Get();
}

void UISystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // Changed before EndEdit runs, so code called from there already sees the new focus.
    focused_ = field;
    if (old) old->EndEdit();
}

void UISystem::OnInput(World&) {
    laidOutFrame_ = -1;  // a fresh layout for this frame's input
    EnsureLayout();
    Vec2 p = Input::mousePosition();
    PointerEventData data{p, pressPosition_, p - lastPosition_};
    if (Input::GetMouseButtonDown()) {
        Graphic* hit = Raycast(p);
        captured_ = hit != nullptr;
        UIBehaviour* handler = HandlerFor(hit);
        if (InputField* f = focused_.Get(); f && f != handler) SetFocus(nullptr);
        pressed_ = handler;
        pressPosition_ = p;
        // Replaces the data built above, which still carries the previous press position and a
        // movement delta.
        data = {p, p, {}};
        if (handler) SafeCall(handler, "OnPointerDown", [&] { handler->OnPointerDown(data); });
    } else if (Input::GetMouseButton()) {
        if (UIBehaviour* h = pressed_.Get()) {
            bool inside = HandlerFor(Raycast(p)) == h;
            SafeCall(h, "OnDrag", [&] {
                h->OnDrag(data);
                h->OnPressInside(inside);
            });
        }
    }
    // Tested apart from the press branch, so a press and release within one frame deliver both
    // events.
    if (Input::GetMouseButtonUp()) {
        if (UIBehaviour* h = pressed_.Get()) {
            // Measured before OnPointerUp, since that callback may move or hide what lies under
            // the pointer.
            bool inside = HandlerFor(Raycast(p)) == h;
            pressed_.Reset();
            SafeCall(h, "OnPointerUp", [&] { h->OnPointerUp(data); });
            if (inside && h->isActiveAndEnabled()) SafeCall(h, "OnPointerClick", [&] { h->OnPointerClick(data); });
        }
    } else if (!Input::GetMouseButton() && !Input::GetMouseButtonDown()) {
        captured_ = false;
        pressed_.Reset();
    }
    lastPosition_ = p;
}

bool IsPointerOverUI() {
    return PointerOverUI();
}

}  // namespace eng::ui
