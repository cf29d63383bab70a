/*
 * Copies a live subtree in two passes. The first creates the objects and components under a holder
 * and records each original with its copy in a CloneContext; the second copies the field values.
 * Keeping them apart means the map is complete before a field is copied, so a field may refer to a
 * component whose copy was made later in the walk.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/LoadJob.h"
#include "engine/data/ObjectKeys.h"
#include "engine/data/Registry.h"

namespace eng {

namespace {
struct CopiedComponent {
    const Component* from;
    Component* to;
    const ClassInfo* info;
};

// parent must not be null, since the world is taken from it; Instantiate passes the holder for the
// root.
GameObject* CopyObject(const GameObject* from, GameObject* parent, CloneContext& map,
                       std::vector<CopiedComponent>& out) {
    World* world = parent->world();
    GameObject* to = world->CreateObject(from->name(), parent);
    // The parent is inactive, so setting "active" runs no hook yet.
    for (const ObjectKey& key : ObjectKeys()) key.copy(from, to);
    Transform* t = to->transform();
    map.Map(from, to);
    map.Map(from->transform(), t);
    for (auto& c : from->components()) {
        // The new object already has its transform, mapped above, so none is added here.
        if (c.get() == from->transform()) continue;
        const ClassInfo* info = Registry::Of(c.get());
        if (!info || !info->creatable()) {
            LogErrorOnce("Instantiate: " + from->Path() + ": " + c->TypeName() +
                         " is not a registered class and is left out of the copy");
            continue;
        }
        std::unique_ptr<Component> copy = info->Create();
        copy->SetEnabled(c->enabled());
        Component* raw = to->AddComponent(std::move(copy));
        map.Map(c.get(), raw);
        out.push_back(CopiedComponent{c.get(), raw, info});
    }
    return to;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    World* world = original->world();
    GameObject* holder = LoadJob::Holder(world);
    CloneContext map;
    std::vector<CopiedComponent> components;

    // Breadth first with an explicit queue: deep trees cannot overflow the stack, and each
    // parent's children are created in their order.
    GameObject* root = CopyObject(original, holder, map, components);
    // The queue grows while it is walked, so the loop goes by index and takes each pair by value:
    // emplace_back may move the storage.
    std::vector<std::pair<const GameObject*, GameObject*>> queue = {{original, root}};
    for (size_t i = 0; i < queue.size(); ++i) {
        auto [from, to] = queue[i];
        for (int k = 0; k < from->childCount(); ++k) {
            const GameObject* child = from->GetChild(k);
            queue.emplace_back(child, CopyObject(child, to, map, components));
        }
    }
    for (const CopiedComponent& c : components)
        for (const FieldInfo* f : c.info->Fields()) f->Copy(c.from, c.to, map);

    root->SetParent(parent, false);
    return root;
}

}  // namespace eng
