/*
 * Records touching collider pairs while Box2D steps, then turns the record into hook calls once
 * the step is over. Begin, End, PostSolve and the overlap calls only change pairs_ and fresh_, and
 * Deliver compares each pair's touching state with its live flag to choose enter, stay or exit.
 * Pairs are referred to by their place in pairs_, from index_, byCollider_ and queued events
 * alike, so a finished pair is only marked dead and its place stays put until Compact rebuilds
 * everything. Handlers run in the middle of Deliver and RemoveCollider and may call back into the
 * tracker, so delivering_ holds compaction off until the outermost call is done. Contact points
 * are read from Box2D only when a handler asks for them.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/LayerMask.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
HookMask StayHook(bool trigger) {
    return trigger ? hook::TRIGGER_STAY : hook::COLLISION_STAY;
}

HookMask HookFor(bool trigger, int kind) {
    // Columns follow the order of ContactTracker::Kind (Enter 0, Stay 1, Exit 2) and the bool
    // picks the row, so HookFor(true, 2) gives TRIGGER_EXIT. Reordering Kind means reordering this
    // table.
    static constexpr HookMask HOOKS[2][3] = {{hook::COLLISION_ENTER, hook::COLLISION_STAY, hook::COLLISION_EXIT},
                                             {hook::TRIGGER_ENTER, hook::TRIGGER_STAY, hook::TRIGGER_EXIT}};
    return HOOKS[trigger][kind];
}

Vec2 BodyVelocity(const Collider2D* c) {
    Rigidbody2D* rb = c->attachedRigidbody();
    // A collider without a body counts as standing still, so relative velocities against it are
    // just the other side's velocity, with its sign.
    if (!rb || !rb->body()) return {};
    b2Vec2 v = rb->body()->GetLinearVelocity();
    return {v.x, v.y};
}
}  // namespace

const std::vector<ContactPoint2D>& Collision2D::contacts() const {
    if (!filled_) {
        // Marked before filling, so the points are read at most once and later calls return the
        // same list, even an empty one.
        filled_ = true;
        if (tracker_) tracker_->FillContacts(*this);
    }
    return contacts_;
}

ContactTracker::Key ContactTracker::MakeKey(const Collider2D* a, const Collider2D* b, bool trigger) {
    uint64_t x = a->serial(), y = b->serial();
    // Ordering by serial makes the key the same whichever collider comes first: serials 7 and 3
    // give {3, 7} both ways. The trigger flag keeps a sensor pair apart from a solid pair of the
    // same two colliders.
    return x < y ? Key{x, y, trigger} : Key{y, x, trigger};
}

ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b, bool trigger) {
    auto it = index_.find(MakeKey(a, b, trigger));
    // A dead pair keeps its index entry until compaction. Treating it as absent lets the same
    // colliders start a new pair, whose Add then overwrites the entry.
    if (it == index_.end() || pairs_[it->second].dead) return nullptr;
    return &pairs_[it->second];
}

const ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b, bool trigger) const {
    // The cast holds only as long as the non-const Find changes nothing.
    return const_cast<ContactTracker*>(this)->Find(a, b, trigger);
}

bool ContactTracker::Listens(const Collider2D* c, HookMask hooks) {
    if (c->gameObject()->hooks() & hooks) return true;
    Rigidbody2D* rb = c->attachedRigidbody();
    return rb && (rb->gameObject()->hooks() & hooks);
}

bool ContactTracker::Listened(const Collider2D* a, const Collider2D* b, bool trigger) {
    HookMask hooks = trigger ? hook::TRIGGER : hook::COLLISION;
    return Listens(a, hooks) || Listens(b, hooks);
}

ContactTracker::Pair& ContactTracker::FindOrAdd(Collider2D* a, Collider2D* b, bool trigger) {
    if (Pair* p = Find(a, b, trigger)) return *p;
    return Add(a, b, trigger);
}

ContactTracker::Pair& ContactTracker::Add(Collider2D* a, Collider2D* b, bool trigger) {
    Pair p;
    p.id = nextId_++;
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    // The current size is the place the new pair is about to take, so these three entries must be
    // written before the push_back below.
    index_[MakeKey(a, b, trigger)] = pairs_.size();
    byCollider_[a].push_back(pairs_.size());
    byCollider_[b].push_back(pairs_.size());
    pairs_.push_back(std::move(p));
    // The reference, like one from Find, lasts only until the next Add, which may reallocate
    // pairs_.
    return pairs_.back();
}

void ContactTracker::Begin(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = Collider2D::FromFixture(fa);
    Collider2D* cb = Collider2D::FromFixture(fb);
    if (!ca || !cb || ca == cb) return;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    Pair* kept = Find(ca, cb, trigger);
    if (!kept) {
        // Listeners are checked only when a pair is first kept; later parts join it without asking
        // again.
        if (!Listened(ca, cb, trigger)) return;
        kept = &Add(ca, cb, trigger);
    }
    Pair& p = *kept;
    // Only the first touching part sets the velocity; further parts of the same pair leave it
    // alone.
    if (p.touching() == 0) {
        // The velocities before the solver separates them: what an impact handler wants.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Sensor contacts have no manifold points, so the centre of mass of A's body stands in for
        // the meeting point.
        b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
        b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
        Vec2 d{vb.x - va.x, vb.y - va.y};
        // Box2D may list the fixtures in the opposite order to the pair. With va = (5, 0) and vb =
        // (0, 0), d is (-5, 0); if p.a is cb instead, (5, 0) is stored, which is still b minus a.
        p.enterVelocity = p.a == ca ? d : -d;
    }
    p.contacts.push_back(contact);
    // Stays set when End follows in the same step, which is how Deliver learns of a touch that is
    // already over.
    p.begun = true;
    // The zeroed entry is what makes PostSolve record this contact; contacts without one are
    // ignored there.
    if (!p.trigger) fresh_.try_emplace(contact);
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (fresh_.empty()) return;
    auto it = fresh_.find(contact);
    if (it == fresh_.end()) return;
    // The discrete and the time-of-impact solve may both see it: the step's impulse is the sum.
    Fresh& f = it->second;
    for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
        // Two solves giving 2 and 3 at the same point leave 5.
        f.normal[i] += impulse->normalImpulses[i];
        f.tangent[i] += impulse->tangentImpulses[i];
    }
}

const ContactTracker::Fresh* ContactTracker::FindFresh(const b2Contact* contact) const {
    auto it = fresh_.find(contact);
    return it == fresh_.end() ? nullptr : &it->second;
}

void ContactTracker::End(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = Collider2D::FromFixture(fa);
    Collider2D* cb = Collider2D::FromFixture(fb);
    if (!ca || !cb) return;
    Pair* p = Find(ca, cb, fa->IsSensor() || fb->IsSensor());
    if (!p) return;
    // Box2D frees contacts and may reuse their addresses, so an entry left here could be taken for
    // a later contact's.
    fresh_.erase(contact);
    auto it = std::find(p->contacts.begin(), p->contacts.end(), contact);
    if (it == p->contacts.end()) return;
    *it = p->contacts.back();
    // The last contact has taken the removed one's slot, as their order carries no meaning. The
    // pair itself stays, even with no contacts left, for Deliver to turn into an exit.
    p->contacts.pop_back();
}

void ContactTracker::BeginOverlap(Collider2D* a, Collider2D* b) {
    // Added without asking for listeners, unlike in Begin, because IsTouching has no other record
    // of these overlaps.
    Pair& p = FindOrAdd(a, b, true);
    if (p.touching() == 0) {
        Vec2 d = BodyVelocity(b) - BodyVelocity(a);
        p.enterVelocity = p.a == a ? d : -d;
    }
    p.overlaps++;
    p.begun = true;
}

void ContactTracker::EndOverlap(Collider2D* a, Collider2D* b) {
    // An end without a kept pair, for instance after RemoveCollider, is ignored, and the count
    // cannot fall below zero.
    if (Pair* p = Find(a, b, true); p && p->overlaps > 0) p->overlaps--;
}

void ContactTracker::Adopt(b2Contact* contactList) {
    // Separates old pairs from those added in this pass. With 10 pairs at the start, a pair at
    // place 4 is skipped, while one added at place 10 goes on collecting its other touching parts.
    size_t before = pairs_.size();
    for (b2Contact* contact = contactList; contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = Collider2D::FromFixture(fa);
        Collider2D* cb = Collider2D::FromFixture(fb);
        if (!ca || !cb || ca == cb) continue;
        bool trigger = fa->IsSensor() || fb->IsSensor();
        Pair* p = Find(ca, cb, trigger);
        // A pair kept before holds all its contacts already; one adopted in this pass gathers them.
        if (p && static_cast<size_t>(p - pairs_.data()) < before) continue;
        if (!p) {
            if (!Listened(ca, cb, trigger)) continue;
            p = &Add(ca, cb, trigger);
            p->live = true;  // it began before anyone listened: what is left to hear is stay and exit
        }
        p->contacts.push_back(contact);
    }
}

void ContactTracker::Deliver() {
    // Events are all decided before the first handler runs, since handlers can change the very
    // pairs being examined. They hold places rather than pointers because pairs_ may reallocate
    // meanwhile.
    std::vector<std::pair<size_t, Kind>> events;
    events.reserve(pairs_.size() + 4);
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.dead) continue;
        bool touching = p.touching() > 0;
        if (!p.live) {
            if (touching) {
                events.emplace_back(i, Kind::Enter);
            } else if (p.begun) {
                // Met and parted within one step: both are told.
                events.emplace_back(i, Kind::Enter);
                events.emplace_back(i, Kind::Exit);
            } else {
                p.dead = true;
                deadCount_++;
            }
        } else if (!touching) {
            events.emplace_back(i, Kind::Exit);
        } else if (Listens(p.a, StayHook(p.trigger)) || Listens(p.b, StayHook(p.trigger))) {
            events.emplace_back(i, Kind::Stay);
        }
        // Cleared in this pass, not after sending, so that a touch begun by a handler still counts
        // for the next delivery.
        p.begun = false;
    }

    delivering_++;
    for (auto [i, kind] : events) {
        Pair& p = pairs_[i];
        if (p.dead) continue;  // a handler removed one of its colliders
        if (kind == Kind::Enter) {
            // Set before sending, so that if an enter handler removes a collider, RemoveCollider
            // sees a live pair and can send its exit.
            p.live = true;
        } else if (!p.live) {
            continue;
        } else if (kind == Kind::Exit) {
            p.live = false;
            // Dead before the exit goes out, so a handler that removes the collider cannot cause a
            // second exit.
            p.dead = true;
            deadCount_++;
        }
        Send(i, kind);
    }
    delivering_--;
    // Kept until the handlers are done, because contacts() looks up these impulses while they run.
    fresh_.clear();
    if (delivering_ == 0 && deadCount_ > 0) Compact();
}

void ContactTracker::RemoveCollider(const Collider2D* collider, bool sendExits) {
    auto found = byCollider_.find(collider);
    if (found == byCollider_.end()) return;
    // Taken out of the map first, because exit handlers may add pairs or remove other colliders
    // and so change byCollider_ during the loop.
    std::vector<size_t> places = std::move(found->second);
    byCollider_.erase(found);
    delivering_++;
    for (size_t i : places) {
        Pair& p = pairs_[i];
        if (p.dead || (p.a != collider && p.b != collider)) continue;
        // An exit is sent only for a pair whose enter was delivered; one that met but was not yet
        // announced disappears silently.
        bool wasLive = p.live;
        p.live = false;
        p.dead = true;
        deadCount_++;
        if (wasLive && sendExits) Send(i, Kind::Exit);
    }
    delivering_--;
    // Compaction is deferred to the next delivery unless the dead pile up (a level teardown).
    if (delivering_ == 0 && deadCount_ > 64 && deadCount_ * 2 > pairs_.size()) Compact();
}

void ContactTracker::Send(size_t index, Kind kind) {
    Collider2D* a = pairs_[index].a;
    Collider2D* b = pairs_[index].b;
    bool trigger = pairs_[index].trigger;
    // These turn null when a handler destroys a collider, which is checked before the second side
    // is told.
    Ref<Collider2D> ra(a), rb(b);
    HookMask heard = HookFor(trigger, static_cast<int>(kind));
    for (int side = 0; side < 2; ++side) {
        if (!ra || !rb) return;
        Collider2D* self = side == 0 ? a : b;
        Collider2D* other = side == 0 ? b : a;
        if (!Listens(self, heard)) continue;
        Collision2D collision;
        if (!trigger) {
            collision.collider = other;
            collision.otherCollider = self;
            collision.rigidbody = other->attachedRigidbody();
            collision.otherRigidbody = self->attachedRigidbody();
            collision.gameObject = other->gameObject();
            collision.transform = other->transform();
            // By now the solver has changed the velocities, so an enter uses the one saved at
            // first touch, while stay and exit read the bodies as they are. Each receiver gets the
            // other's velocity minus its own, hence the flipped sign for b.
            Vec2 ab = kind == Kind::Enter ? pairs_[index].enterVelocity : BodyVelocity(b) - BodyVelocity(a);
            collision.relativeVelocity = side == 0 ? ab : -ab;
            collision.tracker_ = this;
            collision.pairIndex_ = index;
            // The place alone may belong to another pair after a compaction; the id lets
            // FillContacts tell.
            collision.pairId_ = pairs_[index].id;
            collision.receiverIsA_ = side == 0;
            if (kind == Kind::Exit) collision.filled_ = true;  // nothing touches any more
        }
        GameObject* own = self->gameObject();
        Rigidbody2D* body = self->attachedRigidbody();
        GameObject* bodyObject = body ? body->gameObject() : nullptr;
        // The body's object is looked up before the first call, since that handler may detach the
        // body or destroy the object.
        Ref<GameObject> bodyRef(bodyObject);
        SendTo(own, self, other, trigger, kind, trigger ? nullptr : &collision);
        // When collider and body share one object, it has been told already and must not hear the
        // event twice.
        if (bodyObject && bodyObject != own && bodyRef && ra && rb)
            SendTo(bodyObject, self, other, trigger, kind, trigger ? nullptr : &collision);
    }
}

void ContactTracker::SendTo(GameObject* receiver, Collider2D* self, Collider2D* other, bool trigger, Kind kind,
                            const Collision2D* collision) {
    // The caller has checked that all three exist; after each call a handler may have freed any.
    Ref<GameObject> ref(receiver);
    Ref<Collider2D> selfRef(self), otherRef(other);
    GameObject* o = receiver;
    // Walks by index and rereads the size on each turn, because a handler may add or remove
    // components.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->HasHook(HookFor(trigger, static_cast<int>(kind))) || !c->enabled()) continue;
        if (trigger) {
            switch (kind) {
                case Kind::Enter: SafeCall(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); }); break;
                case Kind::Stay: SafeCall(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); }); break;
                case Kind::Exit: SafeCall(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); }); break;
            }
        } else {
            switch (kind) {
                case Kind::Enter: SafeCall(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(*collision); }); break;
                case Kind::Stay: SafeCall(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(*collision); }); break;
                case Kind::Exit: SafeCall(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(*collision); }); break;
            }
        }
        // Must come before the loop condition, which reads the receiver again.
        if (!ref || !selfRef || !otherRef) return;
    }
}

void ContactTracker::FillContacts(const Collision2D& collision) const {
    if (collision.pairIndex_ >= pairs_.size()) return;
    const Pair& p = pairs_[collision.pairIndex_];
    // A Collision2D read after its pair's place went to another pair keeps an empty list instead
    // of showing a stranger's points.
    if (p.id != collision.pairId_) return;
    Collider2D* self = collision.receiverIsA_ ? p.a : p.b;
    Collider2D* other = collision.receiverIsA_ ? p.b : p.a;
    for (b2Contact* c : p.contacts) {
        if (!c->IsTouching()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        // Decided per contact, since fixture order can differ between the contacts of one pair.
        bool selfIsA = Collider2D::FromFixture(c->GetFixtureA()) == self;
        b2Body* selfBody = (selfIsA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        b2Body* otherBody = (selfIsA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        const Fresh* fresh = FindFresh(c);
        for (int k = 0; k < m->pointCount; ++k) {
            ContactPoint2D cp;
            cp.point = {wm.points[k].x, wm.points[k].y};
            // Box2D's normal points from fixture A to fixture B; ours points at the receiver.
            cp.normal = selfIsA ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
            cp.separation = wm.separations[k];
            // A contact that began in this step uses the summed impulses, an older one those left
            // in the manifold.
            cp.normalImpulse = fresh ? fresh->normal[k] : m->points[k].normalImpulse;
            cp.tangentImpulse = fresh ? fresh->tangent[k] : m->points[k].tangentImpulse;
            // Other minus self at this very point, including spin, from the velocities at the time
            // of reading and not those at first touch.
            b2Vec2 rv = otherBody->GetLinearVelocityFromWorldPoint(wm.points[k]) -
                        selfBody->GetLinearVelocityFromWorldPoint(wm.points[k]);
            cp.relativeVelocity = {rv.x, rv.y};
            cp.collider = other;
            cp.otherCollider = self;
            collision.contacts_.push_back(cp);
        }
    }
}

void ContactTracker::Compact() {
    std::vector<Pair> kept;
    // The min keeps the unsigned subtraction from wrapping below zero.
    kept.reserve(pairs_.size() - std::min(deadCount_, pairs_.size()));
    index_.clear();
    byCollider_.clear();
    for (Pair& p : pairs_) {
        if (p.dead) continue;
        // Places close up in order: if place 1 of four is dead, 2 becomes 1 and 3 becomes 2.
        // Places held elsewhere are then wrong, so no delivery may be under way. Ids move along
        // unchanged.
        index_[MakeKey(p.a, p.b, p.trigger)] = kept.size();
        byCollider_[p.a].push_back(kept.size());
        byCollider_[p.b].push_back(kept.size());
        kept.push_back(std::move(p));
    }
    pairs_ = std::move(kept);
    deadCount_ = 0;
}

namespace {
// Calls fn(other collider) for each touching Box2D contact of the collider's parts. The body's
// contact list is walked once (all of a collider's parts are on one body, which may be the
// shared static body carrying many colliders).
template <class F>
bool AnyTouching(const Collider2D* collider, F fn) {
    if (collider->fixtures().empty()) return false;
    b2Body* body = collider->fixtures().front()->GetBody();
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        Collider2D* ca = Collider2D::FromFixture(c->GetFixtureA());
        Collider2D* cb = Collider2D::FromFixture(c->GetFixtureB());
        // Null when the contact belongs to another collider on the same body, which is then passed
        // over.
        Collider2D* oc = ca == collider ? cb : cb == collider ? ca : nullptr;
        if (oc && oc != collider && fn(oc)) return true;
    }
    return false;
}
}  // namespace

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
    // The own overlap pass is kept here only; everything else is in Box2D's contacts.
    const Pair* trigger = Find(a, b, true);
    if (trigger && trigger->overlaps > 0) return true;
    // From the side with fewer contacts to walk: a collider without a body shares its body.
    if (!a->attachedRigidbody() && b->attachedRigidbody()) std::swap(a, b);
    return AnyTouching(a, [b](const Collider2D* other) { return other == b; });
}

bool ContactTracker::IsTouchingLayers(const Collider2D* collider, uint32_t layerMask) const {
    LayerMask mask(layerMask);
    auto onLayer = [&](const Collider2D* other) { return mask.Contains(other->gameObject()->layer()); };
    if (AnyTouching(collider, onLayer)) return true;
    auto found = byCollider_.find(collider);
    if (found == byCollider_.end()) return false;
    for (size_t i : found->second) {
        const Pair& p = pairs_[i];
        // Only overlaps matter here, as Box2D's contacts were walked above. Dead pairs are still
        // listed until compaction and must be skipped.
        if (p.dead || p.overlaps == 0 || (p.a != collider && p.b != collider)) continue;
        if (onLayer(p.a == collider ? p.b : p.a)) return true;
    }
    return false;
}

}  // namespace eng
