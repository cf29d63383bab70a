#pragma once
// A scene object: name, tag, layer, its own active flag, a transform, ordered children and
// components. It lives in a World, which owns the roots; each object owns its children and its
// components. Activation changes run the lifecycle hooks of the whole subtree they affect.
// Hold objects across frames only through eng::Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace eng {

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own active flag; activates or deactivates the subtree when that changes what is live.
    void SetActive(bool active);
    /// Destroy was called and the object is freed at the end of the frame.
    bool destroying() const { return destroying_; }

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }
    GameObject* parent() const { return parent_; }
    /// "Root/Child/Leaf": the names from the root down.
    std::string Path() const;

    // --- children ---
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Moves under a new parent (nullptr: a root) as its last child, or at index. With
    /// worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true, int index = -1);
    /// The direct child of that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    /// A descendant by a path of names ("Arm/Hand"), or nullptr.
    GameObject* Find(std::string_view path) const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static const bool remembered = (RememberHooks<T>(), true);  // for clones of unregistered classes
        (void)remembered;
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->hooks_ = HooksOf<T>();
        component->hooksKnown_ = true;
        return static_cast<T*>(AddComponent(std::move(component)));
    }
    /// Adds a component made elsewhere (the data loader); runs its hooks when the object is live.
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    /// The hooks of every component ever added here (never taken back, so what it says may be
    /// more than the components now have, never less).
    HookMask hooks() const { return hooks_; }
    /// Grows whenever an object gains a contact hook (trigger or collision), so the physics can
    /// start tracking the pairs it already touches.
    static uint64_t contactHookRevision() { return contactHookRevision_; }
    /// Grows whenever any object changes its layer.
    static uint64_t layerRevision() { return layerRevision_; }

    /// Survives scene loads (roots only).
    bool keepOnSceneLoad() const { return keepOnSceneLoad_; }
    void SetKeepOnSceneLoad(bool keep) { keepOnSceneLoad_ = keep; }

private:
    friend class World;
    GameObject(World* world, std::string name);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool keepOnSceneLoad_ = false;
    HookMask hooks_ = 0;
    static inline uint64_t contactHookRevision_ = 0;
    static inline uint64_t layerRevision_ = 0;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace eng
