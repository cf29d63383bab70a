#pragma once
// What a field writer needs to turn a value back into file text: the root that references are
// written relative to.

#include <string>

namespace eng {

class GameObject;
class Component;

class WriteContext {
public:
    explicit WriteContext(const GameObject* root) : root_(root) {}
    const GameObject* root() const { return root_; }

    /// "@" for the root, "@A/B" inside it, "@A/B:Type" for a component; a target outside the
    /// root is written with its full scene path after "@@" (such text does not load back).
    std::string Reference(const GameObject* object, const Component* component = nullptr) const;

private:
    const GameObject* root_;
};

}  // namespace eng
