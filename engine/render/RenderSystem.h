#pragma once
// The render step of the frame (step 8): for each enabled camera in depth order it clears (when
// the camera says so), collects the enabled renderers on layers the camera sees, sorts them
// (sorting layer, order, depth, creation) and draws them; then the screen layers (UI) draw on
// top. The system owns its device; the program presents the frame after the world's frame, so a
// screenshot taken in between is exactly what will be shown.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenLayer.h"

namespace eng {

class RenderSystem : public System {
public:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem() override;

    /// The render system of the current world, or nullptr.
    static RenderSystem* Current();

    RenderDevice& device() { return *device_; }
    void OnRender(World& world) override;
    /// Draws a frame now, outside the world's frame (tools, tests).
    void RenderFrame();
    /// Whether the render step draws. Headless runs turn it off for frames nobody looks at.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }
    /// Shows the drawn frame in the window.
    void Present() { device_->Present(); }
    /// Writes the last drawn frame (game area only) as a PNG; false with a logged reason.
    bool Screenshot(const std::string& path);
    /// The last drawn frame's pixels.
    std::shared_ptr<Image> Capture() const { return device_->ReadPixels(); }

    void AddScreenLayer(ScreenLayer* layer);
    void RemoveScreenLayer(ScreenLayer* layer);

    /// Commands drawn in the last frame, over every camera (tests, benchmarks).
    size_t lastCommandCount() const { return lastCommands_; }

private:
    std::unique_ptr<RenderDevice> device_;
    std::vector<ScreenLayer*> screenLayers_;
    DrawList list_;
    size_t lastCommands_ = 0;
    bool drawing_ = true;
};

}  // namespace eng
