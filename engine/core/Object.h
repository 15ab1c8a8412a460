#pragma once
// Base of everything that can be destroyed (game objects and components),
// and Ref<T>, the weak reference to keep across calls: it reads as null once
// its target has been destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "engine/core/ObjectPool.h"

namespace Engine {

// Outlives its object while references to it remain. Objects and references
// live on the game's thread, so the count needs no atomics.
struct Lifeline {
    bool alive = true;
    uint32_t holders = 1;

    static Lifeline* Make() { return new (ObjectPool::Allocate(sizeof(Lifeline))) Lifeline(); }
    static void Hold(Lifeline* l) {
        if (l) ++l->holders;
    }
    static void Release(Lifeline* l) {
        if (l && --l->holders == 0) {
            l->~Lifeline();
            ObjectPool::Free(l, sizeof(Lifeline));
        }
    }
};

class Object {
public:
    Object() = default;
    virtual ~Object() { MarkDead(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components come from the object pool: a board frees them by
    // the hundred thousand.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { ObjectPool::Free(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

    // Made when the first reference is taken: most of a board's objects are
    // never referred to, and a lifeline apiece cost them a block each.
    Lifeline* lifeline() const {
        if (!lifeline_) {
            lifeline_ = Lifeline::Make();
            lifeline_->alive = !dead_;
        }
        return lifeline_;
    }
    bool IsAlive() const { return !dead_; }

protected:
    // Called by the owner when the object is torn down, before its memory goes.
    void MarkDead() {
        dead_ = true;
        if (lifeline_) {
            lifeline_->alive = false;
            Lifeline::Release(lifeline_);
            lifeline_ = nullptr;
        }
    }

private:
    mutable Lifeline* lifeline_ = nullptr;
    bool dead_ = false;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { Lifeline::Hold(life_); }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)), life_(std::exchange(other.life_, nullptr)) {}
    template <typename U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {
        Lifeline::Hold(life_);
    }
    ~Ref() { Lifeline::Release(life_); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Lifeline::Hold(other.life_);
            Lifeline::Release(life_);
            ptr_ = other.ptr_;
            life_ = other.life_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Lifeline::Release(life_);
            ptr_ = std::exchange(other.ptr_, nullptr);
            life_ = std::exchange(other.life_, nullptr);
        }
        return *this;
    }

    void Reset(T* target = nullptr) {
        Lifeline* next = target ? static_cast<const Object*>(target)->lifeline() : nullptr;
        Lifeline::Hold(next);
        Lifeline::Release(life_);
        ptr_ = target;
        life_ = next;
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <typename U>
    friend class Ref;
    T* ptr_ = nullptr;
    Lifeline* life_ = nullptr;
};

}  // namespace Engine
