/*
 * Gives components their memory and carries out the parts of their life that involve the world.
 * Small components come from slabs with one free list per block size. SetEnabled and the
 * destructor keep the world's live list in step with the component, while routines and delayed
 * calls are passed to the world with the component as their owner. A table from C++ type to hook
 * mask serves components known only as a plain Component. Hooks run here go through SafeCall,
 * whose failures come back to ReportHookError and from there to SetEnabled.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

// ---------------------------------------------------------------- the component slabs

#if defined(__SANITIZE_ADDRESS__)
#define ENG_COMPONENT_SLABS 0  // the sanitizer sees every block on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_COMPONENT_SLABS 0
#endif
#endif
#ifndef ENG_COMPONENT_SLABS
#define ENG_COMPONENT_SLABS 1
#endif

namespace {
constexpr std::size_t GRAIN = 16;
constexpr std::size_t LARGEST = 512;
constexpr std::size_t SLAB_BYTES = 64 * 1024;

struct SizeClass {
    // The link lies in the freed block itself, so the free list needs no memory of its own; the
    // smallest block, 16 bytes, has room for it.
    struct Free {
        Free* next;
    };
    Free* free = nullptr;  // freed blocks, reused newest first
    char* next = nullptr;  // the untouched rest of the newest slab
    char* end = nullptr;
};

struct Slabs {
    SizeClass classes[LARGEST / GRAIN];
    std::vector<void*> slabs;  // kept, so the memory stays reachable until exit
};

Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs;  // never destroyed: components may outlive static objects
    return *slabs;
}
}  // namespace

void* Component::operator new(std::size_t size) {
    // operator delete must make this same test on the same size, or a block would go back to the
    // wrong allocator.
    if (!ENG_COMPONENT_SLABS || size == 0 || size > LARGEST) return ::operator new(size);
    // Rounds up to whole grains: 40 bytes take 3 grains, so class 2 with blocks of 48 bytes.
    std::size_t grains = (size + GRAIN - 1) / GRAIN;
    Slabs& all = TheSlabs();
    SizeClass& sc = all.classes[grains - 1];
    if (SizeClass::Free* f = sc.free) {
        sc.free = f->next;
        return f;
    }
    std::size_t bytes = grains * GRAIN;
    // A class not yet used has two null pointers, a difference of 0, so its first block starts a
    // slab too. A tail too short for a block is left unused: a slab holds 1365 blocks of 48 bytes,
    // with 16 bytes over.
    if (static_cast<std::size_t>(sc.end - sc.next) < bytes) {
        // Room in the list is made first, so push_back cannot throw once the slab exists and lose
        // track of it.
        all.slabs.reserve(all.slabs.size() + 1);
        sc.next = static_cast<char*>(::operator new(SLAB_BYTES, std::align_val_t(64)));
        sc.end = sc.next + SLAB_BYTES;
        all.slabs.push_back(sc.next);
    }
    void* block = sc.next;
    sc.next += bytes;
    return block;
}

void Component::operator delete(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!ENG_COMPONENT_SLABS || size == 0 || size > LARGEST) {
        ::operator delete(block);
        return;
    }
    SizeClass& sc = TheSlabs().classes[(size + GRAIN - 1) / GRAIN - 1];
    auto* f = static_cast<SizeClass::Free*>(block);
    f->next = sc.free;
    sc.free = f;
}

// ---------------------------------------------------------------- the component

Component::~Component() {
    // Takes the component off the world's lists before its memory is reused. The derived part is
    // already gone by now, so no hook is called from here.
    if (gameObject_ && gameObject_->world()) {
        World* w = gameObject_->world();
        if (IsLive()) w->MakeDead(this);
        w->StopRoutinesOf(this, true);
    }
}

World* Component::world() const {
    return gameObject_ ? gameObject_->world() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag alone changes while the object is inactive or missing, and for the transform at any
    // time; no hook runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || this == gameObject_->transform()) return;
    World* w = world();
    if (enabled) {
        w->Wake(this);
        // Tested again after Wake: a component that has meanwhile been disabled, made live or lost
        // its active object must not get OnEnable from here.
        if (enabled_ && !IsLive() && gameObject_->activeInHierarchy()) {
            w->MakeLive(this);
            SafeCall(this, "OnEnable", [this] { OnEnable(); });
        }
    } else if (IsLive()) {
        // Off the live list before the hook runs, so OnDisable already sees the component as
        // disabled.
        w->MakeDead(this);
        SafeCall(this, "OnDisable", [this] { OnDisable(); });
    }
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : mangled;
    // Logs speak the names data uses: the class name without its namespaces.
    if (out.find('<') == std::string::npos) {
        // "eng::Transform" becomes "Transform". Template names are left whole, since their last
        // "::" may lie inside an argument.
        size_t colon = out.rfind("::");
        if (colon != std::string::npos) out.erase(0, colon + 2);
    }
    return out;
}

RoutineId Component::StartRoutine(Routine routine) {
    // Routines and delayed calls live in the world, so the component must be attached to an object
    // in a world before any of these methods is used.
    return world()->StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    world()->StopRoutine(id);
}
void Component::StopAllRoutines() {
    world()->StopRoutinesOf(this, false);
}

void Component::Invoke(std::string name, std::function<void()> fn, float delay) {
    // The rate of -1 stands for a call made once, and InvokeRepeating falls back to the same
    // value.
    world()->StartDelayedCall(this, std::move(name), std::move(fn), delay, -1);
}
void Component::InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate) {
    if (rate <= 0) {
        LogError(gameObject_->Path() + ": " + TypeName() + ": InvokeRepeating needs a rate above 0; called once");
        rate = -1;
    }
    world()->StartDelayedCall(this, std::move(name), std::move(fn), delay, rate);
}
void Component::CancelInvoke(std::string_view name) {
    world()->CancelDelayedCalls(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return world()->HasDelayedCall(this, name);
}

namespace {
std::unordered_map<std::type_index, HookMask>& HooksByType() {
    // Built on first use, so types can be remembered during static initialisation, whatever the
    // order.
    static std::unordered_map<std::type_index, HookMask> byType;
    return byType;
}
}  // namespace

void detail::RememberHooks(std::type_index type, HookMask hooks) {
    HooksByType()[type] = hooks;
}

HookMask KnownHooks(std::type_index type) {
    auto& byType = HooksByType();
    auto it = byType.find(type);
    // An unknown type gets every hook: that costs some calls to empty defaults, where too small a
    // mask would silently skip a real hook.
    return it == byType.end() ? hook::ALL : it->second;
}

void ReportHookError(Component* c, const char* hook, const char* what) {
    std::string path = c->gameObject() ? c->gameObject()->Path() : std::string("(detached)");
    LogError(path + ": " + c->TypeName() + "." + hook + " threw: " + what + "; the component is disabled");
    // When OnDisable itself threw, the flag is already false and nothing more happens. A throw
    // from OnEnable finds it true, so the component is switched off again and its OnDisable runs.
    if (c->enabled()) c->SetEnabled(false);
}

}  // namespace eng
