#pragma once
// A readable text picture of a live subtree: each object with its non-default settings, each
// component with every registered field's current value. Tests compare it; the level browser
// shows it.
//
//     Key tag=Player layer=8 pos=[1.2, -0.5, 0]
//       DragableObj
//         id = 2
//         target = "@Door"
//       Door inactive

#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class GameObject;

class SceneDump {
public:
    /// The subtree under root; references are written relative to root.
    static std::string Dump(const GameObject* root, bool withFields = true);
    /// The subtree in the file format, loadable again; references outside root are written as
    /// "@@full/path" and do not load back.
    static nlohmann::json ToJson(const GameObject* root);
};

}  // namespace eng
