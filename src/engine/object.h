// The root of everything that lives in a scene, and the weak reference that reads as null once
// its target has been destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every Ref to it. The object clears `target` when it is destroyed; the
// handle itself lives until the last Ref lets go. Refs are main-thread values, so the count is a
// plain integer.
struct ObjectHandle {
    Object* target = nullptr;
    uint32_t refs = 0;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // True until the object is destroyed (at once by DestroyImmediate, at the end of the frame
    // by Destroy).
    bool IsAlive() const { return handle_->target != nullptr; }
    ObjectHandle* Handle() const { return handle_; }

protected:
    // Called once when the object is destroyed: every Ref to it reads null from then on.
    void Invalidate();
    friend class GameObject;
    friend class Engine;

private:
    ObjectHandle* handle_;
    int instanceId_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) : handle_(target ? target->Handle() : nullptr) { Retain(); }  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT
    Ref(const Ref& other) : handle_(other.handle_) { Retain(); }
    Ref(Ref&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            handle_ = other.handle_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    ~Ref() { Release(); }

    T* Get() const { return handle_ && handle_->target ? static_cast<T*>(handle_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void Retain() {
        if (handle_) ++handle_->refs;
    }
    void Release() {
        if (handle_ && --handle_->refs == 0) delete handle_;
        handle_ = nullptr;
    }
    ObjectHandle* handle_ = nullptr;
};

}  // namespace engine
