#pragma once
// Copies of live subtrees, as game code makes them for each play of a level, pools of balls and
// drops, and slice pieces. Every registered field's current value is copied, so run-time state
// that lives in fields comes along; references to objects and components inside the copied
// subtree point at the copies, references outside keep their targets. The copy keeps the
// original's names, tags, layers, local pose and own active flags. It is built inactive and
// attached at the end, so its creation hooks run once, when it first becomes active.

namespace eng {

class GameObject;

/// A copy of original (and its subtree) as the last child of parent, or as a world root when
/// parent is nullptr. Components of unregistered classes cannot be copied and are left out with
/// a logged error. Returns the copy's root.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

}  // namespace eng
