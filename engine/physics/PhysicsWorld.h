#pragma once
// Finds trigger contacts after each physics step. Colliders without a rigid
// body sit in a grid of unit columns, so the cost per moving body stays flat
// however large the board grows.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

namespace Engine {

class GameObject;
class Transform;

class PhysicsWorld {
public:
    PhysicsWorld();

    void Step();
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersCollide(int a, int b) const;

    // Called by colliders, rigid bodies and transforms.
    void Add(Collider& c);
    void Remove(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void TransformChanged(GameObject& go);
    void ObjectGone(GameObject& go);
    // Drops removed colliders from the lists; the world calls it before it
    // frees destroyed components.
    void ForgetRemoved();

    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const;

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Columns {
        int x0, x1, z0, z1;
    };
    struct Contact {
        PairKey key;
        Collider* a;
        Collider* b;
        Ref<Collider> aRef, bRef;
    };
    struct Event {
        Contact contact;
        int kind;
    };

    static Columns ColumnsOf(const Bounds& b);
    bool GridCovers(const Columns& c) const;
    bool GrowGrid(const Columns& c);
    std::vector<Collider*>& Column(int x, int z);
    void Index(Collider& c);
    void Unindex(Collider& c);
    void MarkDirty(Collider& c);
    void MarkTreeDirty(const Transform& t);
    void RefreshAttachments();
    // The phases of a step, in order.
    void ApplyMoves();
    void ReindexMoved();
    void FindOverlaps();
    void CompareContacts();
    void SendNotifications();
    void Notify(Collider& self, const Ref<Collider>& selfRef, Collider& other, const Ref<Collider>& otherRef, int kind);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Static colliders by the unit columns (x, z) their boxes cross; the grid
    // covers [gridX_, gridX_ + gridWidth_) x [gridZ_, gridZ_ + gridDepth_).
    std::vector<std::vector<Collider*>> grid_;
    int gridX_ = 0, gridZ_ = 0, gridWidth_ = 0, gridDepth_ = 0;
    std::vector<Collider*> large_;  // static colliders too big for the grid
    std::vector<Collider*> dirty_;
    bool attachmentsDirty_ = true;
    bool haveRemoved_ = false;  // colliders_ or dirty_ hold unregistered colliders
    // moving_ (the registered colliders on bodies, in the order of
    // colliders_) is gathered again only after a collider comes, goes or
    // changes body: the board's static colliders far outnumber them.
    bool movingStale_ = true;
    // Numbers each body collider's test, so a static collider met in several
    // columns is taken once without sorting the candidates.
    uint64_t candidateMark_ = 0;
    uint64_t nextId_ = 1;
    std::array<uint32_t, Layers::kCount> ignore_{};

    // Sorted by key, so a step's contacts merge against the last step's in one pass.
    std::vector<Contact> contacts_;

    // Scratch kept between steps so a step allocates nothing once warm.
    std::vector<Collider*> stepDirty_;
    std::vector<Collider*> moving_;
    std::vector<Bounds> movingBounds_;  // of moving_, this step
    std::vector<Collider*> candidates_;
    std::vector<std::pair<Collider*, Collider*>> found_;
    std::vector<Contact> nextContacts_;
    std::vector<Event> events_;
};

}  // namespace Engine
