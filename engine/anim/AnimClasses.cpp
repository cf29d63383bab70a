/*
 * Connects animation data and components to the engine's shared tables. Controllers and skeletons
 * are each entered twice: Assets gets their Load function, while DataFile gets a test on the
 * relative path and a Read function that works on parsed JSON with a ReadContext. The component
 * classes go to Registry instead.
 */
#include "engine/anim/AnimClasses.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFile.h"
#include "engine/data/Registry.h"

namespace eng {

// One line per class; keep it a plain list.
void RegisterAnimClasses() {
    Assets::RegisterKind<AnimatorController>("animator controller", &AnimatorController::Load);
    // The range texts repeat limits that AnimationClip.cpp tests in code, such as 3600 seconds for
    // a key's time, so a limit changed there must be changed here too.
    DataFile::AddKind(
        {"animator controller",
         [](const std::string& rel) { return rel.starts_with("anim/"); },
         [](const JsonValue& root, ReadContext& ctx) { AnimatorController::Read(root, ctx.file(), ctx); },
         {},
         {"clips/*/length: seconds from 0 to 3600", "clips/*/curves/*/keys/*/0: seconds from 0 to 3600",
          "clips/*/curves/*/keys/*/1: numbers from -1e+06 to 1e+06", "clips/*/events/*/time: seconds from 0 to 3600",
          "states/*/speed: numbers from 0 to 1000", "transitions/*/exitTime: normalised times from 0 to 1000"}});
    Assets::RegisterKind<SkeletonData>("skeleton", &SkeletonData::Load);
    DataFile::AddKind({"skeleton", [](const std::string& rel) { return rel.starts_with("skeletons/"); },
                       [](const JsonValue& root, ReadContext& ctx) { SkeletonData::Read(root, ctx.file(), ctx); }});
    Registry::Register<TweenAnimation>();
    Registry::Register<Animator>();
    Registry::Register<SkeletonAnimation>();
}

}  // namespace eng
