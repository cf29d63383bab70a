/*
 * Dresses the home screen with a randomly picked character animation, a background sprite chosen
 * by index, and a tiled sprite that grows every frame. The three components share no state and
 * work independently of one another.
 */
#include "game/ui/HomeDecoration.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/RenderFields.h"

namespace game {

void ChangeAnimHome::OnEnable() {
    StartRoutine(PlayAtFrameEnd());
}

eng::Routine ChangeAnimHome::PlayAtFrameEnd() {
    // The choice is made at the end of the frame in which the component was enabled, not inside
    // OnEnable itself. An empty list then plays nothing.
    co_await eng::EndOfFrame();
    if (animList.empty()) co_return;
    widgets::PlayState(animHome,
                       animList[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(animList.size())))]);
}

void ChangeAnimHome::Bind(eng::ClassBuilder<ChangeAnimHome>& b) {
    b.Field("animHome", &ChangeAnimHome::animHome).Field("animList", &ChangeAnimHome::animList);
}

void BackGroundManager::Set(int id) {
    // An id outside bgSprites leaves the current picture in place; with three sprites, 0 to 2 are
    // accepted.
    if (id < 0 || id >= static_cast<int>(bgSprites.size())) return;
    if (auto* r = backGroundImg.Get()) r->SetSprite(eng::FromAsset(bgSprites[static_cast<size_t>(id)]));
}

void BackGroundManager::Set(GameMode mode) {
    eng::Log("set by mode: " + std::string(ModeName(mode)));
}

void BackGroundManager::Bind(eng::ClassBuilder<BackGroundManager>& b) {
    // Set is overloaded, so the int version has to be named explicitly here.
    b.Field("backGroundImg", &BackGroundManager::backGroundImg)
        .Field("bgSprites", &BackGroundManager::bgSprites)
        .Field("modeSprites", &BackGroundManager::modeSprites)
        .Method("Set", eng::Overload<void(int)>(&BackGroundManager::Set));
}

void ScrollBackground::Update() {
    // The speed is added once per Update without frame time, so it counts size units per frame.
    if (auto* r = spr.Get()) r->size = {r->size.x + scrollSpeed.x, r->size.y + scrollSpeed.y};
}

void ScrollBackground::Bind(eng::ClassBuilder<ScrollBackground>& b) {
    b.Field("spr", &ScrollBackground::spr).Field("scrollSpeed", &ScrollBackground::scrollSpeed);
}

}  // namespace game
