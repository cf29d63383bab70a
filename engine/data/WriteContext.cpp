/*
 * Builds reference text by climbing from the target and putting each parent's name in front.
 */
#include "engine/data/WriteContext.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registry.h"

namespace eng {

std::string WriteContext::Reference(const GameObject* object, const Component* component) const {
    std::string path;
    const GameObject* at = object;
    while (at && at != root_) {
        path = path.empty() ? at->name() : at->name() + "/" + path;
        at = at->parent();
    }
    // A null at means the climb passed the top without meeting root_.
    std::string out = at ? "@" + path : "@@" + object->Path();
    if (component) out += ":" + Registry::NameOf(component);
    return out;
}

}  // namespace eng
