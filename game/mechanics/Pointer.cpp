/*
 * Small free functions without state of their own, which gather what pointer mechanics need from
 * the camera, the physics, the current play, the sound manager and the flow controller.
 * PointerWorldPoint feeds the hit test, CanTap feeds LevelLive, and RendererOf feeds both
 * sorting-order functions. A missing camera, renderer, sound manager or flow controller gives a
 * neutral result instead of a null access.
 */
#include "game/mechanics/Pointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointerOverUI.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/Play.h"
#include "game/sound/SoundManager.h"

namespace game {

eng::Vec2 PointerWorldPoint() {
    eng::Camera* camera = eng::Camera::main();
    return camera ? camera->PointerWorldPoint() : eng::Vec2{};
}

eng::Collider2D* HitUnderPointer(uint32_t layerMask) {
    // A ray of no direction is a point query: the colliders that contain the point.
    return eng::Physics2D::Raycast(PointerWorldPoint(), {0, 0}, 100, layerMask).collider;
}

// A null `best` doubles as "nothing found yet", so the initial distance of 0 is never compared.
// The strict comparison keeps the earlier of equals: distances 3, 2, 2 give the second candidate.
eng::Transform* NearestActive(std::span<eng::Transform* const> candidates, eng::Vec2 point) {
    eng::Transform* best = nullptr;
    float bestDistance = 0;
    for (eng::Transform* t : candidates) {
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        float d = (t->position().xy() - point).Length();
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

bool CanTap() {
    return Play::Current().TakesInput();
}

bool PointerOverUI() {
    return eng::ui::PointerOverUI();
}

LevelMap* SelectedLevelMap() {
    return Play::Current().map();
}

// A null map leaves the decision to the input gate alone.
bool LevelLive(const LevelMap* map) {
    return CanTap() && !(map && map->isFinished);
}

void PlayClip(const std::string& clip, float volume) {
    SoundManager* s = SoundManager::Instance.Get();
    if (!s) return;
    if (clip == "appear")
        s->PlaySFX(s->AppearClip(), volume);
    else if (clip == "fly")
        s->PlaySFX(s->FlyClip(), volume);
    else
        s->PlaySFX(clip, volume);  // a sound asset name
}

eng::Renderer* RendererOf(eng::GameObject* object) {
    return object ? object->GetComponent<eng::Renderer>() : nullptr;
}

void SetSortingOrder(eng::GameObject* object, int order) {
    if (eng::Renderer* r = RendererOf(object)) r->sortingOrder = order;
}

// With the fallback of 0.5, a flight of 4 units takes 2 seconds.
float TimeMovePerUnit() {
    GameController* flow = GameController::Instance.Get();
    return flow ? flow->timeMovePerUnit : 0.5f;
}

// 0 is also a valid order, so the result does not tell a missing renderer from one drawn at 0.
int SortingOrder(eng::GameObject* object) {
    eng::Renderer* r = RendererOf(object);
    return r ? r->sortingOrder : 0;
}

void RestartMarker(eng::GameObject* marker) {
    if (!marker) return;
    // Switched off first, because activating a marker that is already shown would change nothing.
    marker->SetActive(false);
    marker->SetActive(true);
}

void AnswerWrongMove(float volume) {
    Play::Current().AnswerWrongMove();
    PlaySfx(SFX::falseAnswer, volume);
}

void RestartMarker(eng::GameObject* marker, eng::Vec2 at) {
    if (!marker) return;
    // Moved before the restart, so it reappears in its new place; its z is kept, and with it its
    // depth.
    marker->transform()->SetPosition({at.x, at.y, marker->transform()->position().z});
    RestartMarker(marker);
}

}  // namespace game
