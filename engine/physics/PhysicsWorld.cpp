#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {
// A collider over more columns than this is tested by every body instead.
constexpr long kMaxColumnsPerCollider = 512;
// The column grid stops growing here (a board of 4096 x 4096 tiles).
constexpr long kMaxGridColumns = 4096L * 4096L;

enum ContactKind { kEnter, kStay, kExit };
}  // namespace

// ---------------------------------------------------------------- components

void Collider::OnEnable() { world().physics().Add(*this); }
void Collider::OnDisable() { world().physics().Remove(*this); }

Bounds BoxCollider::WorldBounds() const {
    glm::mat4 m = transform().localToWorld();
    Vector3 h = size * 0.5f;
    Bounds b{Vector3(INFINITY), Vector3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        Vector3 w = Vector3(m * glm::vec4(corner, 1.f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

void Rigidbody::OnEnable() { world().physics().AddBody(*this); }
void Rigidbody::OnDisable() { world().physics().RemoveBody(*this); }

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(const Vector3& p) {
    hasMove_ = false;
    transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    hasTurn_ = false;
    transform().SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
    hasMove_ = true;
    move_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    hasTurn_ = true;
    turn_ = q;
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() { ignore_.fill(0); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return true;
    return (ignore_[a] & (1u << b)) == 0;
}

// Columns of one unit in x and z, each listing the static colliders whose
// boxes cross it, whatever their height: a moving body asks the few columns
// under its box instead of hashing every cell of its volume.
PhysicsWorld::Columns PhysicsWorld::ColumnsOf(const Bounds& b) {
    return {(int)std::floor(b.min.x), (int)std::floor(b.max.x), (int)std::floor(b.min.z), (int)std::floor(b.max.z)};
}

bool PhysicsWorld::GridCovers(const Columns& c) const {
    return c.x0 >= gridX_ && c.z0 >= gridZ_ && c.x1 < gridX_ + gridWidth_ && c.z1 < gridZ_ + gridDepth_;
}

bool PhysicsWorld::GrowGrid(const Columns& c) {
    if (GridCovers(c)) return true;
    // Grown with a margin, so a board indexed tile by tile regrows rarely.
    const int margin = 16;
    const int x0 = gridWidth_ ? std::min(gridX_, c.x0 - margin) : c.x0 - margin;
    const int z0 = gridDepth_ ? std::min(gridZ_, c.z0 - margin) : c.z0 - margin;
    const int x1 = gridWidth_ ? std::max(gridX_ + gridWidth_ - 1, c.x1 + margin) : c.x1 + margin;
    const int z1 = gridDepth_ ? std::max(gridZ_ + gridDepth_ - 1, c.z1 + margin) : c.z1 + margin;
    const long width = long(x1) - x0 + 1, depth = long(z1) - z0 + 1;
    if (width <= 0 || depth <= 0 || width * depth > kMaxGridColumns) return false;
    std::vector<std::vector<Collider*>> grown(static_cast<size_t>(width * depth));
    for (int z = 0; z < gridDepth_; ++z)
        for (int x = 0; x < gridWidth_; ++x)
            grown[size_t(z + gridZ_ - z0) * size_t(width) + size_t(x + gridX_ - x0)] =
                std::move(grid_[size_t(z) * size_t(gridWidth_) + size_t(x)]);
    grid_ = std::move(grown);
    gridX_ = x0;
    gridZ_ = z0;
    gridWidth_ = static_cast<int>(width);
    gridDepth_ = static_cast<int>(depth);
    return true;
}

std::vector<Collider*>& PhysicsWorld::Column(int x, int z) {
    return grid_[size_t(z - gridZ_) * size_t(gridWidth_) + size_t(x - gridX_)];
}

void PhysicsWorld::Add(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    if (c.id_ == 0) c.id_ = nextId_++;
    c.dirty_ = true;
    // A collider switched off and on again within a frame still has its place.
    if (!c.listed_) colliders_.push_back(&c);
    c.listed_ = true;
    dirty_.push_back(&c);
    c.gameObject().physicsBodies_++;
    attachmentsDirty_ = true;
    movingStale_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    movingStale_ = true;
    Unindex(c);
    // Left in the lists, skipped while unregistered and dropped in one pass
    // (ForgetRemoved): a board's teardown removes every collider at once.
    haveRemoved_ = true;
    c.gameObject().physicsBodies_--;
    // A collider that goes away leaves its contacts without a leave notice.
    std::erase_if(contacts_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
}

size_t PhysicsWorld::colliderCount() const {
    return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(), [](const Collider* c) { return c->registered_; }));
}

void PhysicsWorld::ForgetRemoved() {
    if (!haveRemoved_) return;
    haveRemoved_ = false;
    movingStale_ = true;
    std::erase_if(colliders_, [](Collider* c) {
        if (c->registered_) return false;
        c->listed_ = false;
        return true;
    });
    std::erase_if(dirty_, [](Collider* c) { return !c->registered_; });
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (std::find(bodies_.begin(), bodies_.end(), &rb) != bodies_.end()) return;
    bodies_.push_back(&rb);
    rb.gameObject().physicsBodies_++;
    attachmentsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &rb);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    rb.gameObject().physicsBodies_--;
    attachmentsDirty_ = true;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (!c.registered_ || c.dirty_) return;
    c.dirty_ = true;
    dirty_.push_back(&c);
}

void PhysicsWorld::MarkTreeDirty(const Transform& t) {
    for (auto& comp : t.gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get())) MarkDirty(*c);
    for (const Transform* child : t.children()) MarkTreeDirty(*child);
}

void PhysicsWorld::TransformChanged(GameObject& go) {
    // A moving body changes transform every step: walk the tree in place
    // rather than gathering component lists.
    bool body = false;
    for (auto& comp : go.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) MarkDirty(*c);
        if (dynamic_cast<Rigidbody*>(comp.get())) body = true;
    }
    // A body's own colliders may sit on children.
    if (body)
        for (const Transform* child : go.transform().children()) MarkTreeDirty(*child);
}

void PhysicsWorld::ObjectGone(GameObject& go) {
    for (auto& comp : go.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) Remove(*c);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) RemoveBody(*rb);
    }
}

void PhysicsWorld::Index(Collider& c) {
    Unindex(c);
    if (c.attachedRigidbody_) return;  // moving colliders are tested from their body each step
    const Bounds b = c.WorldBounds();
    c.indexedBounds_ = b;
    c.indexed_ = true;
    const Columns cols = ColumnsOf(b);
    const long count = long(cols.x1 - cols.x0 + 1) * (cols.z1 - cols.z0 + 1);
    if (count > kMaxColumnsPerCollider || count <= 0 || !GrowGrid(cols)) {
        c.inLarge_ = true;
        large_.push_back(&c);
        return;
    }
    for (int z = cols.z0; z <= cols.z1; ++z)
        for (int x = cols.x0; x <= cols.x1; ++x) Column(x, z).push_back(&c);
}

void PhysicsWorld::Unindex(Collider& c) {
    if (!c.indexed_) return;
    c.indexed_ = false;
    if (c.inLarge_) {
        c.inLarge_ = false;
        std::erase(large_, &c);
        return;
    }
    const Columns cols = ColumnsOf(c.indexedBounds_);
    for (int z = cols.z0; z <= cols.z1; ++z)
        for (int x = cols.x0; x <= cols.x1; ++x) {
            std::vector<Collider*>& column = Column(x, z);
            auto it = std::find(column.begin(), column.end(), &c);
            if (it == column.end()) continue;
            // Order inside a column does not matter: candidates are sorted.
            *it = column.back();
            column.pop_back();
        }
}

void PhysicsWorld::RefreshAttachments() {
    if (!attachmentsDirty_) return;
    attachmentsDirty_ = false;
    for (Collider* c : colliders_) {
        if (!c->registered_) continue;
        Rigidbody* rb = nullptr;
        for (const Transform* t = &c->transform(); t && !rb; t = t->parent())
            for (Rigidbody* candidate : t->gameObject().GetComponents<Rigidbody>())
                if (std::find(bodies_.begin(), bodies_.end(), candidate) != bodies_.end()) {
                    rb = candidate;
                    break;
                }
        if (rb != c->attachedRigidbody_) {
            c->attachedRigidbody_ = rb;
            movingStale_ = true;
            MarkDirty(*c);
        }
    }
}

void PhysicsWorld::ApplyMoves() {
    // Moving a transform only marks colliders dirty; it never adds or removes bodies.
    for (Rigidbody* rb : bodies_) {
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            rb->transform().SetPosition(rb->move_);
        }
        if (rb->hasTurn_) {
            rb->hasTurn_ = false;
            rb->transform().SetRotation(rb->turn_);
        }
    }
}

// One physics step, as the frame sees it: bodies move, the index catches up
// with what moved, overlaps are found, compared with the last step's, and
// the enter, stay and leave notices go out.
void PhysicsWorld::Step() {
    ForgetRemoved();
    ApplyMoves();
    RefreshAttachments();
    ReindexMoved();
    FindOverlaps();
    CompareContacts();
    SendNotifications();
}

void PhysicsWorld::ReindexMoved() {
    // Colliders marked while indexing wait for the next step.
    stepDirty_.swap(dirty_);
    for (Collider* c : stepDirty_) {
        c->dirty_ = false;
        if (c->registered_) Index(*c);
    }
    stepDirty_.clear();
}

// Every collider of a body against the static columns under it, the large
// list and the other bodies' colliders; pairs sorted by their ids, the fixed
// order of the notices.
void PhysicsWorld::FindOverlaps() {
    if (movingStale_) {
        movingStale_ = false;
        moving_.clear();
        for (Collider* c : colliders_)
            if (c->registered_ && c->attachedRigidbody_) moving_.push_back(c);
    }

    // Each body collider's box once a step: it is met again as a candidate
    // of the other bodies.
    movingBounds_.clear();
    for (size_t i = 0; i < moving_.size(); ++i) {
        moving_[i]->movingSlot_ = i;
        movingBounds_.push_back(moving_[i]->WorldBounds());
    }
    auto boundsOf = [&](const Collider* o) {
        if (!o->attachedRigidbody_) return o->indexedBounds_;
        if (o->movingSlot_ < moving_.size() && moving_[o->movingSlot_] == o) return movingBounds_[o->movingSlot_];
        return o->WorldBounds();
    };

    found_.clear();
    for (Collider* m : moving_) {
        const Bounds b = movingBounds_[m->movingSlot_];
        candidates_.clear();
        const uint64_t mark = ++candidateMark_;
        auto take = [&](Collider* o) {
            if (o->candidateMark_ == mark) return;
            o->candidateMark_ = mark;
            candidates_.push_back(o);
        };
        Columns cols = ColumnsOf(b);
        cols.x0 = std::max(cols.x0, gridX_);
        cols.z0 = std::max(cols.z0, gridZ_);
        cols.x1 = std::min(cols.x1, gridX_ + gridWidth_ - 1);
        cols.z1 = std::min(cols.z1, gridZ_ + gridDepth_ - 1);
        for (int z = cols.z0; z <= cols.z1; ++z)
            for (int x = cols.x0; x <= cols.x1; ++x)
                for (Collider* o : Column(x, z)) take(o);
        for (Collider* o : large_) take(o);
        for (Collider* o : moving_)
            if (o != m && o->attachedRigidbody_ != m->attachedRigidbody_ && o->colliderId() > m->colliderId()) take(o);
        // In any order: the pairs found are sorted by their ids below.
        for (Collider* o : candidates_) {
            if (!(m->isTrigger || o->isTrigger)) continue;
            if (!LayersCollide(m->gameObject().layer(), o->gameObject().layer())) continue;
            if (!b.Overlaps(boundsOf(o))) continue;
            found_.emplace_back(m, o);
        }
    }
    for (auto& p : found_)
        if (p.first->colliderId() > p.second->colliderId()) std::swap(p.first, p.second);
    std::sort(found_.begin(), found_.end(), [](const auto& x, const auto& y) {
        return std::pair(x.first->colliderId(), x.second->colliderId()) <
               std::pair(y.first->colliderId(), y.second->colliderId());
    });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

// Both lists are sorted by key: one merge tells entered, stayed and left
// pairs apart. Leaves come after all enters and stays.
void PhysicsWorld::CompareContacts() {
    nextContacts_.clear();
    events_.clear();
    auto old = contacts_.begin();
    for (auto& [a, b] : found_) {
        PairKey key{a->colliderId(), b->colliderId()};
        while (old != contacts_.end() && old->key < key) ++old;
        bool stayed = old != contacts_.end() && old->key == key;
        // A contact that stays hands its references on: the old list is
        // scratch after this step, and only its left pairs are read below.
        Contact c = stayed ? Contact{key, a, b, std::move(old->aRef), std::move(old->bRef)}
                           : Contact{key, a, b, Ref<Collider>(a), Ref<Collider>(b)};
        events_.push_back({c, stayed ? kStay : kEnter});
        nextContacts_.push_back(std::move(c));
    }
    auto next = nextContacts_.begin();
    for (Contact& c : contacts_) {
        while (next != nextContacts_.end() && next->key < c.key) ++next;
        if (next == nextContacts_.end() || next->key != c.key) events_.push_back({std::move(c), kExit});
    }
    contacts_.swap(nextContacts_);
}

void PhysicsWorld::SendNotifications() {
    // Taken out while sending: a notice may move bodies or end the world's step.
    std::vector<Event> events = std::move(events_);
    for (auto& [c, kind] : events) {
        // A notification may destroy or disable either side.
        if (!c.aRef || !c.bRef || (kind != kExit && !(c.a->registered_ && c.b->registered_))) continue;
        Notify(*c.a, c.aRef, *c.b, c.bRef, kind);
        if (!c.aRef || !c.bRef) continue;
        Notify(*c.b, c.bRef, *c.a, c.aRef, kind);
    }
    events.clear();
    events_ = std::move(events);
}

void PhysicsWorld::Notify(Collider& self, const Ref<Collider>& selfRef, Collider& other, const Ref<Collider>& otherRef,
                          int kind) {
    auto send = [&](GameObject& go) {
        if (!(kind == kEnter ? go.takesTriggerEnter_ : kind == kStay ? go.takesTriggerStay_ : go.takesTriggerExit_))
            return;
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component* comp = go.components()[i].get();
            // Most components on a tile take no notices: skip them before
            // asking whether they are active.
            const Component::Hooks& hooks = comp->hooks();
            if (kind == kEnter) {
                if (!hooks.triggerEnter || !comp->isActiveAndEnabled()) continue;
                comp->OnTriggerEnter(other);
            } else if (kind == kStay) {
                if (!hooks.triggerStay || !comp->isActiveAndEnabled()) continue;
                comp->OnTriggerStay(other);
            } else {
                if (!hooks.triggerExit || !comp->isActiveAndEnabled()) continue;
                comp->OnTriggerExit(other);
            }
            if (!otherRef) return;
        }
    };
    send(self.gameObject());
    if (!selfRef) return;
    Rigidbody* rb = self.attachedRigidbody();
    if (rb && &rb->gameObject() != &self.gameObject()) send(rb->gameObject());
}

}  // namespace Engine
