#include "engine/render/Renderer.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace eng {
namespace {
uint64_t NextCreationIndex() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Renderer::Renderer() : creationIndex_(NextCreationIndex()) {}

// A renderer removed while still listed (a component freed without being disabled first) must
// not stay behind as a dangling entry.
Renderer::~Renderer() {
    if (system_) system_->Remove(this);
}

void Renderer::OnEnable() {
    system_ = RenderSystem::Of(world());
    system_->Add(this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
    OnRendererDisable();
}

SortKey Renderer::sortKey() const {
    return {SortingLayers::IndexOf(sortingLayerName), sortingOrder, transform()->position().z, creationIndex_};
}

void Renderer::Bind(ClassBuilder<Renderer>& b) {
    b.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder, Range(-32768, 32767));
}

}  // namespace eng
