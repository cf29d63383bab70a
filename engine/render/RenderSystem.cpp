/*
 * Builds a draw list for each camera and one for the screen layers, then draws them on the device
 * if the picture would change. Components register themselves in plain pointer lists, which the
 * system does not own. DrawFrame collects and sorts every list first, packs what they would draw
 * into a byte signature, and compares it with that of the frame on show; only then does it touch
 * the device. CollectDrawLists runs the camera half of this without needing a device.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"

namespace eng {
namespace {
constexpr Color NO_CAMERA_SKY{0.494f, 0.784f, 0.973f, 1.0f};
}

// Clearing the back pointers keeps components that outlive the system from calling into freed
// memory.
RenderSystem::~RenderSystem() {
    // The world frees its objects before its systems; anything still listed only forgets us.
    for (Renderer* r : renderers_) r->system_ = nullptr;
    for (Camera* c : cameras_) c->system_ = nullptr;
    for (SpriteMask* m : masks_) m->system_ = nullptr;
}

RenderSystem* RenderSystem::Of(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<RenderSystem>()) return s;
    return world->AddSystem<RenderSystem>(Key{});
}

// A system that components have already installed is kept, along with what they registered; only
// its device is set.
RenderSystem* RenderSystem::Install(World& world, std::unique_ptr<RenderDevice> device) {
    RenderSystem* s = Of(&world);
    s->device_ = std::move(device);
    return s;
}

RenderDevice& RenderSystem::device() {
    ENG_ASSERT(device_, "the render system has no device: install it with RenderSystem::Install");
    return *device_;
}

RenderSystem* RenderSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::OnRender(World&) {
    if (drawing_)
        DrawFrame(true);
    else
        drewLastFrame_ = false;
}

void RenderSystem::SetDrawing(bool drawing) {
    if (drawing && !drawing_) redraw_ = true;  // what was shown may be gone (a phone's surface)
    drawing_ = drawing;
}

// Sorts a copy, so cameras_ stays in enabling order. The stable sort lets cameras of equal depth
// keep that order.
std::vector<Camera*> RenderSystem::cameras() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Searches in enabling order, not by depth. The tag wins even for a camera that draws into a
// texture; without a tagged camera, the first one drawing to the screen is taken.
Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    for (Camera* c : cameras_)
        if (!c->targetTexture) return c;
    return nullptr;
}

void RenderSystem::Add(Renderer* r) {
    renderers_.push_back(r);
}
void RenderSystem::Remove(Renderer* r) {
    std::erase(renderers_, r);
}
void RenderSystem::Add(Camera* c) {
    cameras_.push_back(c);
}
void RenderSystem::Remove(Camera* c) {
    std::erase(cameras_, c);
}
void RenderSystem::Add(SpriteMask* m) {
    masks_.push_back(m);
}
void RenderSystem::Remove(SpriteMask* m) {
    std::erase(masks_, m);
}

void RenderSystem::RenderFrame() {
    DrawFrame(false);
}

// drewLastFrame_ is reset before anything else, so both early returns, no device and nothing
// changed, report a frame that was not drawn.
void RenderSystem::DrawFrame(bool onlyWhenChanged) {
    drewLastFrame_ = false;
    if (!device_) return;
    std::vector<Camera*> cameras = this->cameras();
    // Render targets first, so screen cameras show what they hold this frame.
    std::stable_partition(cameras.begin(), cameras.end(), [](Camera* c) { return c->targetImage() != nullptr; });
    // True when no camera draws to the screen, including when the only cameras draw into render
    // targets; the game area then gets the plain sky colour.
    bool sky = std::none_of(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetImage(); });
    // Two cameras use lists 0 and 1, and the screen layers list 2. The vector only grows, so the
    // lists are reused from frame to frame, and it must grow before the reference below is taken,
    // since resizing can move the lists.
    if (lists_.size() < cameras.size() + 1) lists_.resize(cameras.size() + 1);
    DrawList& screen = lists_[cameras.size()];
    std::vector<MaskShape> masks;
    lastCommands_ = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        CollectDrawList(*cameras[i], lists_[i], masks);
        lastCommands_ += lists_[i].commands().size();
    }
    screen.Clear();
    screen.SetView({});
    for (ScreenLayer* layer : screenLayers_) layer->DrawScreen(screen, device_->gameArea().w, device_->gameArea().h);
    screen.Sort();
    // Counted before the comparison below, so the command count is up to date even for a frame
    // that is then skipped.
    lastCommands_ += screen.commands().size();

    // A frame whose lists draw what the shown frame drew is not drawn again.
    signature_.clear();
    // Appends a value's raw bytes, so it suits plain values without pointers to follow. Anything
    // that alters the picture has to enter the signature, or a change to it would not be redrawn.
    auto append = [this](const auto& value) { signature_.append(reinterpret_cast<const char*>(&value), sizeof value); };
    append(device_->gameArea());
    append(sky);
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& c = *cameras[i];
        auto target = c.targetImage();
        append(target ? target->id() : 0);
        append(c.clearFlags);
        append(c.backgroundColor);
        lists_[i].AppendSignature(signature_);
    }
    screen.AppendSignature(signature_);
    // The partition above put the cameras with targets first, so looking at the front one answers
    // for all of them.
    bool anyTarget = !cameras.empty() && cameras.front()->targetImage();  // draws into a picture each frame
    if (onlyWhenChanged && !redraw_ && !anyTarget && signature_ == shownSignature_) return;

    device_->BeginFrame();
    if (sky) device_->Fill(NO_CAMERA_SKY);
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = *cameras[i];
        bool clear = camera.clearFlags == Camera::ClearFlags::SolidColor;
        if (auto target = camera.targetImage()) {
            device_->DrawInto(target, lists_[i], clear ? &camera.backgroundColor : nullptr);
        } else {
            if (clear) device_->Fill(camera.backgroundColor);
            device_->Draw(lists_[i]);
        }
    }
    if (!screenLayers_.empty()) device_->Draw(screen);
    // Remembers this frame as the one on show, and hands the old string's buffer to the next
    // frame, which clears it before use. A skipped frame never gets here, so the comparison stays
    // with what was last drawn.
    std::swap(signature_, shownSignature_);
    redraw_ = false;
    drewLastFrame_ = true;
}

// Masks are gathered before any renderer runs because the draw context is built with them. A mask
// counts only if the camera sees its layer and Shape succeeds. Both the list and the mask vector
// are cleared first, so callers can pass the same ones again.
void RenderSystem::CollectDrawList(Camera& camera, DrawList& list, std::vector<MaskShape>& masks) const {
    masks.clear();
    for (SpriteMask* m : masks_) {
        MaskShape shape;
        if (camera.Sees(m->gameObject()->layer()) && m->Shape(shape)) masks.push_back(std::move(shape));
    }
    list.Clear();
    list.SetView(camera.ViewMatrix());
    DrawContext ctx{list, camera, {}, {}, camera.PixelsPerUnit(), masks};
    camera.ViewBounds(ctx.viewMin, ctx.viewMax);
    for (Renderer* r : renderers_) {
        if (!camera.Sees(r->gameObject()->layer())) continue;
        SafeCall(r, "Draw", [&] { r->Draw(ctx); });
    }
    list.Sort();
}

// Each camera overwrites the same list, so only the counts survive: cameras with 10 and 4 commands
// give 14. Screen layers are not included.
size_t RenderSystem::CollectDrawLists() {
    size_t commands = 0;
    std::vector<MaskShape> masks;
    if (lists_.empty()) lists_.resize(1);
    for (Camera* camera : cameras()) {
        CollectDrawList(*camera, lists_[0], masks);
        commands += lists_[0].commands().size();
    }
    return commands;
}

// Reads back what the device has drawn so far, without drawing a frame itself.
bool RenderSystem::Screenshot(const std::string& path) {
    if (!device_) {
        LogError("screenshot: " + path + ": nothing is drawn without a render device");
        return false;
    }
    auto image = device_->ReadPixels();
    if (!image->SavePng(path)) {
        LogError("screenshot: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// Layers draw in increasing screenOrder, so a higher one lands on top, and equal ones keep the
// order they were added in. The order is read here only; a later change to it has no effect until
// another layer is added. The pointer is not owned, so a layer must be removed before it is
// destroyed.
void RenderSystem::AddScreenLayer(ScreenLayer* layer) {
    screenLayers_.push_back(layer);
    std::stable_sort(screenLayers_.begin(), screenLayers_.end(),
                     [](ScreenLayer* a, ScreenLayer* b) { return a->screenOrder() < b->screenOrder(); });
}

void RenderSystem::RemoveScreenLayer(ScreenLayer* layer) {
    std::erase(screenLayers_, layer);
}

}  // namespace eng
