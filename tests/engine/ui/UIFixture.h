#pragma once
// A world drawing offscreen at 540 x 960 with physics, a main camera of size 5 (96 pixels per
// unit) and a canvas matched to the width (so one canvas unit is half a pixel), with helpers
// that make UI objects in one line and press the pointer at screen pixels (y up).

#include <string>

#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

namespace test {

class UIFixture : public RenderFixture {
protected:
    void SetUp() override { MakeUI(540, 960); }

    void MakeUI(int width, int height) {
        MakeWorld(width, height);
        eng::Input::SetScreenSize(width, height);
        eng::PhysicsSystem::Of(world.get());
        eng::GameObject* c = world->CreateObject("Canvas");
        canvas = c->AddComponent<eng::ui::Canvas>();
        canvas->matchWidthOrHeight = 0;
    }

    /// A UI object under parent (the canvas when null) with a rectangle.
    eng::GameObject* Ui(const std::string& name, eng::Vec2 position, eng::Vec2 size, eng::GameObject* parent = nullptr,
                        eng::Vec2 anchorMin = {0.5f, 0.5f}, eng::Vec2 anchorMax = {0.5f, 0.5f}) {
        eng::GameObject* o = world->CreateObject(name, parent ? parent : canvas->gameObject());
        auto* rt = o->AddComponent<eng::ui::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return o;
    }

    void Frame() {
        Frames(1);
        eng::Input::NewFrame();
    }
    void Press(eng::Vec2 p) {
        eng::Input::PointerDown(p);
        Frame();
    }
    void MoveTo(eng::Vec2 p) {
        eng::Input::PointerMove(p);
        Frame();
    }
    void Release(eng::Vec2 p) {
        eng::Input::PointerUp(p);
        Frame();
    }

    eng::ui::Canvas* canvas = nullptr;
};

}  // namespace test
