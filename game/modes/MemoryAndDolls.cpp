/*
 * Runs two tap puzzles that share no state. In the memory game a card passes its tap to Click, and
 * open_ holds the one card waiting for a partner: it is empty before a pair is started and is
 * cleared by the second accepted tap, whatever the outcome. Deal must have run first, as it hands
 * each card its level and pair. The dolls step through a list by an index that only goes up, and a
 * timer spaces the taps.
 */
#include "game/modes/MemoryAndDolls.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/tap/TapTriggers.h"
#include "game/modes/PickTheMatch.h"

namespace game {

namespace {
template <class T>
void Shuffle(std::vector<T>& items) {
    // Each item trades places with one at or below it; drawing i itself must stay possible, or no
    // item could keep its place.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[i], items[eng::Random::Range(0, i + 1)]);
}
}  // namespace

// --- Index ---

void Index::OnMouseDown() {
    if (Level3* l = level.Get()) l->Click(this);
}

void Index::Bind(eng::ClassBuilder<Index>& b) {
    b.Field("twins", &Index::twins).Field("index", &Index::index).Field("face", &Index::face);
}

// --- Level3 ---

void Level3::Awake() {
    Deal();
}

void Level3::Deal() {
    std::vector<eng::AssetRef<eng::Sprite>> faces = fullList;
    Shuffle(faces);
    int pairs = std::min<int>(totalTwins, static_cast<int>(faces.size()));
    // Two cards a pair: 4 twins wanted from 6 faces with 7 cards gives 7 / 2 = 3 pairs, pair
    // numbers 0 0 1 1 2 2 before the shuffle, and a seventh card left at -1, which Click ignores.
    pairs = std::min<int>(pairs, static_cast<int>(cards.size()) / 2);
    if (pairs < totalTwins)
        eng::LogError("Level3: " + std::to_string(pairs) + " pairs for " + std::to_string(totalTwins) + " twins");
    // Lowered to what was dealt, since Click compares currentCorrect with it and a short deal
    // could not be won otherwise.
    totalTwins = pairs;
    std::vector<int> slots;
    for (int i = 0; i < 2 * pairs; ++i) slots.push_back(i / 2);
    Shuffle(slots);
    for (size_t i = 0; i < cards.size(); ++i) {
        Index* card = cards[i].Get();
        if (!card) continue;
        card->level = this;
        card->index = static_cast<int>(i);
        card->twins = i < slots.size() ? slots[i] : -1;
        if (card->face) {
            if (card->twins >= 0) card->face->SetSprite(faces[card->twins].shared());
            card->face->transform()->SetLocalScale({0, 0, 1});
        }
    }
}

void Level3::Show(Index* card, bool open) {
    if (!card || !card->face) return;
    float s = open ? targetScale : 0;
    // A card closed while still opening would otherwise have two tweens pulling at its scale.
    eng::Tweens::Kill(card->face->transform());
    eng::Tweens::Scale(card->face->transform(), {s, s, 1}, 0.2f);
}

void Level3::Click(Index* card) {
    if (blocked_ || card->matched || card->twins < 0 || !LevelLive(levelMap.Get()) || !TapTaken()) return;
    PlayClip("appear", 1);
    Index* first = open_.Get();
    if (!first) {
        eng::Log("ec 1");
        open_ = card;
        Show(card, true);
    } else if (first == card) {
        eng::Log("ec 2");
        open_ = nullptr;
        Show(card, false);
    } else if (first->twins == card->twins) {
        eng::Log("ec 3");
        open_ = nullptr;
        Show(card, true);
        for (Index* c : {first, card}) {
            c->matched = true;
            if (auto* col = c->gameObject()->GetComponent<eng::Collider2D>()) col->SetEnabled(false);
        }
        if (++currentCorrect >= totalTwins) FinishLevel(1);
    } else {
        eng::Log("ec 4");
        open_ = nullptr;
        Show(card, true);
        StartRoutine(TurnBack(first, card));
    }
}

eng::Routine Level3::TurnBack(eng::Ref<Index> a, eng::Ref<Index> b) {
    blocked_ = true;
    co_await eng::Wait(0.3f);
    Show(a.Get(), false);
    Show(b.Get(), false);
    // As long as the closing tween in Show, so taps are blocked for 0.5 s in all, until both faces
    // are gone.
    co_await eng::Wait(0.2f);
    blocked_ = false;
}

void Level3::Bind(eng::ClassBuilder<Level3>& b) {
    b.Base<BaseLevel>()
        .Field("totalTwins", &Level3::totalTwins)
        .Field("fullList", &Level3::fullList)
        .Field("cards", &Level3::cards)
        .Field("targetScale", &Level3::targetScale);
}

// --- DollTap ---

void DollTap::OnMouseDown() {
    // With 3 dolls current_ ends at 2 and further taps stop here; an empty list stops here too, so
    // the indexing below stays in range.
    if (blocked_ || !TapTaken() || current_ + 1 >= static_cast<int>(dolls.size())) return;
    blocked_ = true;
    Invoke(
        "Unblock", [this] { blocked_ = false; }, 0.25f);
    if (eng::GameObject* shown = dolls[current_].Get()) shown->SetActive(false);
    ++current_;
    if (eng::GameObject* next = dolls[current_].Get()) next->SetActive(true);
    PlaySfx(isCheesee ? SFX::eat : SFX::drop, 1);
    onOpen.Invoke();
    if (current_ + 1 < static_cast<int>(dolls.size())) return;
    if (auto* col = gameObject()->GetComponent<eng::Collider2D>()) col->SetEnabled(false);
    if (isTrue)
        if (Level91* level = controller.Get()) level->FinishLevel();
}

void DollTap::Bind(eng::ClassBuilder<DollTap>& b) {
    b.Field("dolls", &DollTap::dolls)
        .Field("isCheesee", &DollTap::isCheesee)
        .Field("isTrue", &DollTap::isTrue)
        .Field("controller", &DollTap::controller)
        .Field("onOpen", &DollTap::onOpen);
}

}  // namespace game
