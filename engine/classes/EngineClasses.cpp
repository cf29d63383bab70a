/*
 * Calls the areas' registration functions one after another on the caller's thread; a new area
 * joins by including its header and adding its call after those of the areas below it.
 */
#include "engine/classes/EngineClasses.h"

#include "engine/anim/AnimClasses.h"
#include "engine/audio/AudioClasses.h"
#include "engine/data/Builtin.h"
#include "engine/device/DeviceSettings.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/render/RenderClasses.h"
#include "engine/ui/UIClasses.h"

namespace eng {

// One line per area, lower areas first.
void RegisterEngineClasses() {
    RegisterDataClasses();
    RegisterRenderClasses();
    RegisterPhysicsClasses();
    RegisterUIClasses();
    RegisterAnimClasses();
    RegisterAudioClasses();
    RegisterDeviceFiles();
}

}  // namespace eng
