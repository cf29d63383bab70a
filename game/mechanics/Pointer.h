#pragma once
// What every pointer-driven mechanic of a level asks each frame: where the pointer is in the
// world, what lies under it, and whether the level takes input at all (the play's input gate,
// the level's decision, a panel over the level).

#include <cstdint>

#include <span>
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameTypes.h"
#include "game/sound/SoundManager.h"

namespace eng {
class Collider2D;
class GameObject;
class Renderer;
class Transform;
}  // namespace eng

namespace game {

class LevelMap;

/// The pointer position in world units through the main camera ((0, 0) without a camera).
eng::Vec2 PointerWorldPoint();
/// The first collider on the mask layers that contains the pointer's world point, or nullptr.
eng::Collider2D* HitUnderPointer(uint32_t layerMask);
/// The candidate nearest to `point` among those active in the scene (the earlier of equals);
/// missing and inactive ones are never picked. nullptr when none is left.
eng::Transform* NearestActive(std::span<eng::Transform* const> candidates, eng::Vec2 point);
/// The level-play flow's input gate is open (true when no flow runs, as in fixture scenes).
bool CanTap();
/// Whether the pointer is over a user-interface element.
bool PointerOverUI();
/// The level map being played (the flow's selected map), or nullptr.
LevelMap* SelectedLevelMap();
/// A level component may act: the gate is open and its map has not decided the play.
bool LevelLive(const LevelMap* map);
/// The object's own renderer (sprite, text...), or nullptr.
eng::Renderer* RendererOf(eng::GameObject* object);
/// Sets the sorting order of the object's renderer, when it has one.
void SetSortingOrder(eng::GameObject* object, int order);
/// Plays the sound set's "appear" or "fly" clip, or a sound asset by name, through the sound manager.
void PlayClip(const std::string& clip, float volume);
/// The object's renderer's sorting order, or 0.
int SortingOrder(eng::GameObject* object);
/// Shows a marker (tick, cross) afresh, so its animation restarts; at `at` when given.
void RestartMarker(eng::GameObject* marker);
void RestartMarker(eng::GameObject* marker, eng::Vec2 at);
/// The answer to a wrong move that every mechanic gives: the play hears of it (the camera's shake,
/// a moment without input) and the wrong-answer sound plays. The mark is the mechanic's own.
void AnswerWrongMove(float volume);
/// Seconds a flight takes per world unit: the level-play flow's setting (0.5 without a flow).
float TimeMovePerUnit();

}  // namespace game
