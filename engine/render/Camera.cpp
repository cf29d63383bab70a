/*
 * Converts between world units, screen pixels and drawing pixels for an orthographic view, and
 * lists the camera with its world's render system while enabled. The conversions start from
 * OutputSize, which takes the target image's size if there is one and the game area's otherwise.
 * The scale comes from height alone, so width only changes how much is seen sideways.
 */
#include "engine/render/Camera.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Camera::OnEnable() {
    system_ = RenderSystem::Of(world());
    system_->Add(this);
}

void Camera::OnDisable() {
    if (system_) system_->Remove(this);
    // Cleared so that the destructor does not remove the camera a second time.
    system_ = nullptr;
}

Camera::~Camera() {
    if (system_) system_->Remove(this);
}

Camera* Camera::main() {
    return main(World::Current());
}

Camera* Camera::main(const World* world) {
    RenderSystem* render = world ? world->GetSystem<RenderSystem>() : nullptr;
    return render ? render->mainCamera() : nullptr;
}

void Camera::OutputSize(float& width, float& height) const {
    if (auto target = targetImage()) {
        width = static_cast<float>(target->width());
        height = static_cast<float>(target->height());
    } else {
        width = static_cast<float>(Input::screenWidth());
        height = static_cast<float>(Input::screenHeight());
    }
}

float Camera::aspect() const {
    float w = 0, h = 0;
    OutputSize(w, h);
    // With no height yet, a portrait 9:16 stands in and the division by zero is avoided.
    return h > 0 ? w / h : 9.0f / 16.0f;
}

float Camera::PixelsPerUnit() const {
    float w = 0, h = 0;
    OutputSize(w, h);
    // orthographicSize is half the view's height, hence the 2: 960 pixels at size 5 give 96 pixels
    // per unit. A size of 0 or less gives 0, which puts every world point at the screen's centre.
    return orthographicSize > 0 ? h / (2.0f * orthographicSize) : 0;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    float w = 0, h = 0;
    OutputSize(w, h);
    Vec2 centre = transform()->position().xy();
    // With zero height the scale is 0 and the result is the camera's own position.
    float unitsPerPixel = h > 0 ? 2.0f * orthographicSize / h : 0;
    return {centre.x + (screen.x - w * 0.5f) * unitsPerPixel, centre.y + (screen.y - h * 0.5f) * unitsPerPixel};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    float w = 0, h = 0;
    OutputSize(w, h);
    Vec2 centre = transform()->position().xy();
    float pixelsPerUnit = PixelsPerUnit();
    return {w * 0.5f + (world.x - centre.x) * pixelsPerUnit, h * 0.5f + (world.y - centre.y) * pixelsPerUnit};
}

Vec2 Camera::PointerWorldPoint() const {
    return ScreenToWorldPoint(Input::mousePosition());
}

Affine2 Camera::ViewMatrix() const {
    float w = 0, h = 0;
    OutputSize(w, h);
    Vec2 c = transform()->position().xy();
    float k = PixelsPerUnit();
    // The negative y scale turns y downwards. For a 540 x 960 output, size 5 and a camera at the
    // origin, k is 96 and world (1, 1) lands at (366, 384) from the top left, where
    // WorldToScreenPoint gives (366, 576) from the bottom left.
    return {k, 0, 0, -k, w * 0.5f - c.x * k, h * 0.5f + c.y * k};
}

void Camera::ViewBounds(Vec2& min, Vec2& max) const {
    Vec2 c = transform()->position().xy();
    Vec2 half{HalfWidth(), orthographicSize};
    min = c - half;
    max = c + half;
}

void Camera::Bind(ClassBuilder<Camera>& b) {
    Enums::Register<Camera::ClearFlags>(
        "CameraClearFlags", {{"SolidColor", Camera::ClearFlags::SolidColor}, {"Nothing", Camera::ClearFlags::Nothing}});
    b.Field("orthographicSize", &Camera::orthographicSize, Range(0.001, 1e6))
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Property(
            "cullingMask", [](const Camera& c) { return LayerMask(c.cullingMask); },
            [](Camera& c, LayerMask m) { c.cullingMask = m.value; })
        .Field("depth", &Camera::depth, Range(-1e6, 1e6))
        .Property(
            "targetTexture", [](const Camera& c) { return SpriteAsset(c.targetTexture); },
            [](Camera& c, AssetRef<Sprite> a) { c.targetTexture = FromAsset(a); }, std::nullopt,
            [](const AssetRef<Sprite>& a) -> std::string {
                SpritePtr s = FromAsset(a);
                // No sprite is accepted, as it means drawing to the screen; a sprite over an
                // ordinary image gets the error text.
                return s && !s->image()->isRenderTarget() ? "expected a render target (target:<name>[@WxH])" : "";
            });
}

}  // namespace eng
