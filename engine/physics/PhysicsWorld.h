#pragma once
// Finds trigger contacts after each physics step. Colliders without a rigid
// body sit in a spatial hash of unit cells, so the cost per moving body stays
// flat however large the board grows.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

namespace Engine {

class GameObject;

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

    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

private:
    using CellKey = uint64_t;
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairHash {
        size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
    };
    struct Contact {
        Collider* a;
        Collider* b;
        Ref<Collider> aRef, bRef;
    };

    static CellKey Key(int x, int y, int z);
    void Index(Collider& c);
    void Unindex(Collider& c);
    void RefreshAttachments();
    void ApplyMoves();
    void Notify(Collider& self, Collider& other, int kind);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<CellKey, std::vector<Collider*>> cells_;
    std::vector<Collider*> large_;  // static colliders too big for the hash
    std::vector<Collider*> dirty_;
    bool attachmentsDirty_ = true;
    uint64_t nextId_ = 1;
    std::array<uint32_t, Layers::kCount> ignore_{};

    std::unordered_map<PairKey, Contact, PairHash> contacts_;
};

}  // namespace Engine
