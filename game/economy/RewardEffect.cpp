/*
 * Flies pooled icons from a source to a counter and hands over the coins they carry. SetUp checks
 * the request, resets the pool and starts Burst, which launches one Fly routine per icon; each Fly
 * passes its share to Deliver. carried_ holds the coins not yet handed over: Deliver lowers it,
 * and Clean pays out what remains when flights are cut short.
 */
#include "game/economy/RewardEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "game/economy/CoinManager.h"

namespace game {
namespace {
std::string Describe(eng::Vec3 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}
}  // namespace

void RewardEffect::Start() {
    Instance = this;
    CollectPool();
}

void RewardEffect::CollectPool() {
    if (!holderCoin && gameObject()->childCount() > 0) holderCoin = gameObject()->GetChild(0)->transform();
    // The two lists are rebuilt together because Burst and Fly use one index for both: entry i of
    // each belongs to the same icon.
    listCoinTransform.clear();
    listImg.clear();
    eng::Transform* holder = holderCoin.Get();
    if (!holder) return;
    eng::GameObject* pool = holder->gameObject();
    for (int i = 0; i < pool->childCount(); ++i) {
        eng::GameObject* icon = pool->GetChild(i);
        listCoinTransform.emplace_back(icon->transform());
        listImg.push_back(widgets::FirstImageIn(icon));
    }
}

bool RewardEffect::SetUp(int amount, eng::Transform* from, bool quick, int target, float delay, int sprite, int coins) {
    if (isActive) return false;
    // Covers a request that arrives before Start has collected the pool.
    if (listCoinTransform.empty()) CollectPool();
    // Checked before Clean, so a refused request leaves icons that are still flying alone.
    if (target < 0 || target >= static_cast<int>(targets.size()) || !targets[static_cast<size_t>(target)] ||
        amount <= 0 || listCoinTransform.empty())
        return false;
    // Must come before carried_ is set: Clean pays out the old remainder, and would otherwise pay
    // the new coins before any icon flew.
    Clean();
    isActive = true;
    carried_ = std::max(0, coins);
    // The source is fixed as a point here, while the target is passed as a reference and read
    // again during the flight.
    eng::Vec3 source = from ? PoolPoint(from) : transform()->position();
    StartRoutine(Burst(std::min(amount, static_cast<int>(listCoinTransform.size())), source, quick,
                       targets[static_cast<size_t>(target)], delay, sprite));
    return true;
}

void RewardEffect::Clean() {
    // Flights stop before their coins are released; one that went on would deliver its share a
    // second time.
    StopAllRoutines();
    isActive = false;
    ReleaseCarried();
    for (auto& icon : listCoinTransform)
        if (icon) icon->gameObject()->SetActive(false);
}

void RewardEffect::Deliver(int coins) {
    if (coins <= 0) return;
    carried_ = std::max(0, carried_ - coins);
    if (auto* counter = CoinManager::Instance.Get()) counter->CoinsArrived(coins);
}

void RewardEffect::ReleaseCarried() {
    if (carried_ == 0) return;
    if (auto* counter = CoinManager::Instance.Get()) counter->CoinsArrived(carried_);
    carried_ = 0;
}

eng::Vec3 RewardEffect::PoolPoint(eng::Transform* t) const {
    // Interface icons fly in the pool's own units; world icons in world space.
    eng::Vec2 p;
    eng::Transform* holder = holderCoin.Get();
    if (holder && widgets::CanvasPoint(t->gameObject(), holder->gameObject(), p)) return {p.x, p.y, 0};
    return t->position();
}

bool RewardEffect::InCanvas() const {
    eng::Vec2 probe;
    return holderCoin && widgets::CanvasPoint(holderCoin->gameObject(), holderCoin->gameObject(), probe);
}

void RewardEffect::Place(eng::Transform* icon, eng::Vec3 p) const {
    if (icon->parent() == holderCoin.Get() && InCanvas())
        icon->SetLocalPosition(p);
    else
        icon->SetPosition(p);
}

eng::Transform* RewardEffect::Get(int i) const {
    if (i < 0 || i >= static_cast<int>(listCoinTransform.size())) return nullptr;
    return listCoinTransform[static_cast<size_t>(i)].Get();
}

eng::Vec3 RewardEffect::CalculatePoint(float t, eng::Vec3 a, eng::Vec3 b, eng::Vec3 o) {
    // The weights sum to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so x values a = 0, o = 2, b =
    // 8 give 0 + 1 + 2 = 3.
    float u = 1 - t;
    return {u * u * a.x + 2 * u * t * o.x + t * t * b.x, u * u * a.y + 2 * u * t * o.y + t * t * b.y,
            u * u * a.z + 2 * u * t * o.z + t * t * b.z};
}

eng::Routine RewardEffect::Burst(int amount, eng::Vec3 from, bool quick, eng::Ref<eng::Transform> target, float delay,
                                 int sprite) {
    if (delay > 0) co_await eng::WaitRealtime(delay);
    // Launches are spread over the whole time: 6 quick icons leave 0.05 s apart.
    float interval = (quick ? 0.3f : 0.9f) / static_cast<float>(std::max(1, amount));
    eng::Log("COIN: " + Describe(from) + " " + Describe(target ? PoolPoint(target.Get()) : eng::Vec3{}));
    // Copied because early icons land and lower carried_ while later ones are still being
    // launched; shares taken from the shrinking value would come out short.
    int coins = carried_;
    // With 10 coins on 3 icons the running totals are 3, 6 and 10, so the icons carry 3, 3 and 4.
    for (int i = 0; i < amount; ++i) {
        if (sprite >= 0 && sprite < static_cast<int>(sprites.size()))
            widgets::SetSprite(listImg[static_cast<size_t>(i)], sprites[static_cast<size_t>(sprite)]);
        // Shares that add up to the whole, however it divides.
        StartRoutine(Fly(i, from, target, coins * (i + 1) / amount - coins * i / amount));
        co_await eng::WaitRealtime(interval);
    }
    // Cleared at the last launch, not the last landing. A SetUp after this point is accepted, and
    // its Clean ends the remaining flights and pays their coins.
    isActive = false;
}

eng::Routine RewardEffect::Fly(int i, eng::Vec3 from, eng::Ref<eng::Transform> target, int coins) {
    eng::Transform* icon = Get(i);
    // Without an icon or a counter to fly to, the share is still paid.
    if (!icon || !target) {
        Deliver(coins);
        co_return;
    }
    icon->gameObject()->SetActive(true);
    // The spread and the dip of the path are a tenth and one world unit, in the pool's units.
    float unit = icon->parent() == holderCoin.Get() && InCanvas() ? CANVAS_UNITS_PER_WORLD_UNIT : 1;
    // The square root spreads the start points evenly over the disc; a plain random radius would
    // crowd them at the centre.
    float angle = eng::Random::Range(0.0f, 6.2831853f), radius = 0.1f * unit * std::sqrt(eng::Random::Value());
    eng::Vec3 origin{from.x + radius * std::cos(angle), from.y + radius * std::sin(angle), from.z};
    Place(icon, origin);
    icon->SetLocalScale({0, 0, 0});
    // Growth is per frame: steps of 0.14 reach full size in 8 frames.
    while (icon->localScale().x < 1) {
        float s = std::min(1.0f, icon->localScale().x + 0.14f);
        icon->SetLocalScale({s, s, s});
        co_await eng::NextFrame();
    }
    icon->SetLocalScale({1, 1, 1});
    eng::Vec3 end = PoolPoint(target.Get());
    eng::Vec3 control{eng::Random::Range(std::min(origin.x, end.x), std::max(origin.x, end.x)),
                      eng::Random::Range(std::min(origin.y, end.y - unit), std::max(origin.y, end.y - unit)), 0};
    co_await eng::WaitRealtime(0.02f);
    float p = 0, speed = eng::Random::Range(1.7f, 2.0f);
    // The target is tested and located again after each wait, since it can move or disappear
    // during the flight.
    while (p < 1 && target) {
        Place(icon, CalculatePoint(p, origin, PoolPoint(target.Get()), control));
        p += eng::Time::unscaledDeltaTime() * speed;
        // The speed grows with time, so a flight takes about half a second.
        speed += eng::Time::unscaledDeltaTime();
        co_await eng::NextFrame();
    }
    if (target) Place(icon, PoolPoint(target.Get()));
    ++landed_;
    Deliver(coins);
    if (target)
        if (auto* counter = target->gameObject()->GetComponentInParent<CoinPanel>()) counter->CoinEffect();
    while (icon->localScale().x > 0) {
        float s = std::max(0.0f, icon->localScale().x - 0.5f);
        icon->SetLocalScale({s, s, s});
        co_await eng::NextFrame();
    }
    icon->gameObject()->SetActive(false);
}

void RewardEffect::Bind(eng::ClassBuilder<RewardEffect>& b) {
    b.Field("holderCoin", &RewardEffect::holderCoin)
        .Field("holderGem", &RewardEffect::holderGem)
        .Field("targets", &RewardEffect::targets)
        .Field("sprites", &RewardEffect::sprites);
}

}  // namespace game
