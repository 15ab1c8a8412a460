#pragma once
// A named object in a scene with a layer, an active flag, a transform and
// components.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; outside a build batch it gets Awake and OnEnable at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parent, up to the root.
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Full path from the root, "Root/Environment/Pipkin".
    std::string path() const;

    bool survivesLoads() const { return survivesLoads_; }

private:
    friend class World;
    friend class Transform;
    friend class PhysicsWorld;
    void AttachComponent(std::unique_ptr<Component> c, std::type_index type, Component::Hooks hooks);
    void OnTransformChanged();
    void OnParentChanged();
    void RefreshActive();

    World& world_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool survivesLoads_ = false;
    int physicsBodies_ = 0;  // colliders or rigid bodies on this object
    // Whether any component ever added here takes trigger enter, stay or
    // leave notices: the physics step skips objects where none does.
    bool takesTriggerEnter_ = false, takesTriggerStay_ = false, takesTriggerExit_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine

#include "engine/core/GameObject.inl"
