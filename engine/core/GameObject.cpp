/*
 * Keeps the tree of scene objects in shape: who owns whom, in what order, and which parts are
 * live. Ownership runs downwards through unique_ptr lists (children_, or the world's roots_ for a
 * parentless object), while parent_ and the transforms' parent_ are plain back pointers that have
 * to change together with those lists. Setters store the new state first and then, only if the
 * effective activity changed, hand the object to the World, which holds the live state. Adding a
 * component follows the same path: link it, record its hooks, then wake it if the object is live.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {
    // The transform skips AddComponent because it takes no hooks and needs no waking. It is the
    // first entry of components_, so the destructor, which pops from the back, frees it last, and
    // other components can still reach it while they are destroyed.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->hooks_ = 0;  // never on the world's lists
    t->hooksKnown_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components last to first, while this object is still whole.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT) {
        LogError(Path() + ": layer " + std::to_string(layer) + " is out of range 0..31; kept " +
                 std::to_string(layer_));
        return;
    }
    // Counted only on a real change, so setting the same layer again does not make users of the
    // revision redo their work.
    if (layer_ != layer) layerRevision_++;
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having a live parent. Under an inactive parent only the flag is stored,
    // because the object is not live before or after the change.
    bool parentLive = parent_ ? parent_->activeInHierarchy_ : true;
    if (!parentLive) return;
    if (active) {
        world_->Activate(this);
    } else {
        world_->Deactivate(this);
    }
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

// Chooses the list by the current parent_, so the result is the old list before parent_ is
// reassigned and the new one after it. SetParent relies on both.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    return parent_ ? parent_->children_ : world_->roots_;
}

int GameObject::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final position, after the object has been taken out: in A B C D, moving A to 2
// gives B C A D. Values outside the list are clamped to its ends.
void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays, int index) {
    if (parent == parent_ && index < 0) return;
    // Walks up from the new parent. Meeting this object means a cycle, which would cut the branch
    // off from its root and make every walk along parent_ endless.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            LogError(Path() + ": cannot be made a child of itself or of its own descendant " + parent->Path());
            return;
        }
    }
    ENG_ASSERT(!parent || parent->world_ == world_, "objects of two worlds");
    // The world pose has to be read before relinking, since afterwards the same calls would
    // measure against the new parent.
    Vec3 worldPos = transform_->position();
    Vec3 worldEuler = transform_->eulerAngles();
    Vec3 worldScale = transform_->lossyScale();
    bool wasLive = activeInHierarchy_;

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    transform_->parent_ = parent ? parent->transform_ : nullptr;
    auto& to = SiblingList();
    size_t at = index < 0 ? to.size() : std::min(static_cast<size_t>(index), to.size());
    to.insert(to.begin() + at, std::move(self));

    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->transform_->lossyScale() : Vec3{1, 1, 1};
        // Local scale is world scale over the parent's: 2 under a parent scaled 4 becomes 0.5.
        // With a parent scale near zero the world value is kept rather than dividing.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        transform_->SetEulerAngles(worldEuler);
        transform_->SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        transform_->SetPosition(worldPos);
    }
    transform_->Touch();

    bool nowLive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (nowLive && !wasLive) world_->Activate(this);
    if (!nowLive && wasLive) world_->Deactivate(this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Follows the first child of each name and does not go back to try a namesake. Empty parts are
// skipped, so "Arm//Hand" equals "Arm/Hand" and an empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) at = at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    // The templated AddComponent has filled the mask in already; a component made elsewhere is
    // looked up by its dynamic type.
    if (!c->hooksKnown_) {
        c->hooks_ = KnownHooks(typeid(*c));
        c->hooksKnown_ = true;
    }
    if (HookMask added = c->hooks_ & ~hooks_) {
        hooks_ |= added;
        if (added & (hook::TRIGGER | hook::COLLISION)) contactHookRevision_++;
    }
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        world_->Wake(c);
        // The flags are read again after Wake, so OnEnable is not run for a component that is by
        // now disabled, already live or on an inactive object.
        if (c->enabled_ && !c->IsLive() && activeInHierarchy_) {
            world_->MakeLive(c);
            SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
        }
    }
    return c;
}

}  // namespace eng
