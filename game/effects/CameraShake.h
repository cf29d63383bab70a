#pragma once
// Waiting stand-in: the sound and effects issue replaces it. The camera rig.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class CameraShake : public eng::Component {
    ENG_CLASS(CameraShake)

public:
    static inline eng::Ref<CameraShake> Instance;

    eng::Ref<eng::GameObject> waterCam;  ///< the camera that renders liquid, on for water levels
    /// Puts the cameras back as they were at start.
    void Restore() { eng::Log("CameraShake.Restore"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
    static void Bind(eng::ClassBuilder<CameraShake>& b) {
        b.Field("waterCam", &CameraShake::waterCam);
    }
};

}  // namespace game
