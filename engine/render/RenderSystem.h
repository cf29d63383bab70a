#pragma once
// The render step of the frame (step 8): for each enabled camera in depth order it clears (when
// the camera says so), collects the enabled renderers on layers the camera sees, sorts them
// (sorting layer, order, depth, creation) and draws them; then the screen layers (UI) draw on
// top. The system owns its device; the program presents the frame after the world's frame, so a
// screenshot taken in between is exactly what will be shown.
//
// It also holds the world's render state: the enabled renderers, cameras and sprite masks, each
// listed with the render system of its own world, so two worlds never see each other's. Like the
// physics, it is installed on first use (RenderSystem::Of, by the first renderer or camera to be
// enabled) and draws nothing until a program gives it a device (RenderSystem::Install).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenLayer.h"

namespace eng {

class Camera;
class Renderer;
class SpriteMask;
struct MaskShape;

class RenderSystem : public System {
    struct Key {
        explicit Key() = default;
    };

public:
    /// Made only through Of and Install, so a world never has two.
    explicit RenderSystem(Key) {}
    ~RenderSystem() override;

    /// The world's render system, installed (without a device) when missing; nullptr without a world.
    static RenderSystem* Of(World* world);
    /// Gives the world's render system its device (installing the system when missing).
    static RenderSystem* Install(World& world, std::unique_ptr<RenderDevice> device);
    /// The render system of the current world, or nullptr.
    static RenderSystem* Current();

    bool hasDevice() const { return device_ != nullptr; }
    /// The device; only once installed with one.
    RenderDevice& device();
    /// The frame's render step: draws only when the picture would differ from the one shown
    /// (see drewLastFrame).
    void OnRender(World& world) override;
    /// Draws a frame now, outside the world's frame, changed or not (tools, tests).
    void RenderFrame();
    /// Whether the render step draws. Headless runs turn it off for frames nobody looks at; a
    /// phone in the background has no surface. Turning it back on draws the next frame whole.
    void SetDrawing(bool drawing);
    bool drawing() const { return drawing_; }
    /// Whether the last render step drew. It does not when every camera's and screen layer's
    /// list draws exactly what the frame on show drew (the same pictures at the same revisions,
    /// the same vertices, clear colours and game area): an idle screen then costs its update
    /// alone, and the program does not present. Cameras drawing into a render target always draw.
    bool drewLastFrame() const { return drewLastFrame_; }
    /// Draws the next frame even when unchanged: the window was exposed or resized, a screenshot
    /// is due (an accelerated renderer's buffer is undefined after presenting).
    void Redraw() { redraw_ = true; }
    /// Shows the drawn frame in the window.
    void Present() {
        if (device_) device_->Present();
    }
    /// Writes the last drawn frame (game area only) as a PNG; false with a logged reason.
    bool Screenshot(const std::string& path);
    /// The last drawn frame's pixels; nullptr without a device.
    std::shared_ptr<Image> Capture() const { return device_ ? device_->ReadPixels() : nullptr; }

    void AddScreenLayer(ScreenLayer* layer);
    void RemoveScreenLayer(ScreenLayer* layer);

    /// Builds every camera's draw list as a frame does, without a device and without drawing
    /// (benchmarks); returns the number of commands over every camera.
    size_t CollectDrawLists();

    /// Commands drawn in the last frame, over every camera (tests, benchmarks).
    size_t lastCommandCount() const { return lastCommands_; }

    /// This world's enabled renderers on active objects, in the order they were enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    /// This world's enabled cameras, in increasing depth (then enabling) order.
    std::vector<Camera*> cameras() const;
    /// This world's main camera (see Camera::main), or nullptr.
    Camera* mainCamera() const;
    /// This world's enabled sprite masks on active objects.
    const std::vector<SpriteMask*>& masks() const { return masks_; }

private:
    friend class Renderer;
    friend class Camera;
    friend class SpriteMask;
    // Called by the components as they are enabled, disabled and freed.
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(SpriteMask* m);
    void Remove(SpriteMask* m);
    /// One camera's list: the masks it sees, every renderer it sees drawn into `list`, sorted.
    void CollectDrawList(Camera& camera, DrawList& list, std::vector<MaskShape>& masks) const;

    std::unique_ptr<RenderDevice> device_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteMask*> masks_;
    std::vector<ScreenLayer*> screenLayers_;
    /// Draws the frame; with onlyWhenChanged, not when its lists match the frame on show.
    void DrawFrame(bool onlyWhenChanged);

    std::vector<DrawList> lists_;  // one per camera, then the screen layers'
    std::string signature_, shownSignature_;
    size_t lastCommands_ = 0;
    bool drawing_ = true, redraw_ = true, drewLastFrame_ = false;
};

}  // namespace eng
