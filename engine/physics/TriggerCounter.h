#pragma once
// Counts the trigger enters and exits its object sees (of colliders whose object has countTag,
// or of every collider when it is empty) and, at a given frame (or when destroyed,
// whichever comes first), writes one line with the counts and one line per watched object with
// its position to the engine log. Used by the physics showcase, whose headless run a test reads.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class ClassBuilder;

class TriggerCounter : public Component {
    ENG_CLASS(TriggerCounter)

public:
    std::string countTag;   ///< only colliders on objects with this tag count; empty: all
    int reportAtFrame = 0;  ///< 0: only when destroyed
    std::vector<Ref<GameObject>> watch;
    int enters = 0;
    int exits = 0;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void Update() override;
    void OnDestroy() override;
    /// Writes the report lines (once).
    void Report();
    static void Bind(ClassBuilder<TriggerCounter>& b);

private:
    bool reported_ = false;
};

}  // namespace eng
