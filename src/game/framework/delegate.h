// Callbacks bound to one method of one object, and the identity of a subscriber.
//
// The scheduler finds, pauses and removes a registration by its handler, and a caller usually
// builds that handler afresh for each call (`{this, &AdUnit::OnTimer}`). So two handlers must
// compare equal exactly when they bind the same method to the same object. std::function cannot
// be compared, so a delegate keeps what identifies the binding instead: the object's address,
// the bytes of the member-function pointer, and a trampoline instantiated per class and method
// type that restores the pointer's type and makes the call. Equal trampolines mean the bytes
// are of the same pointer type, so comparing the bytes compares the methods.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

namespace Zell {

// A subscriber of the bus or the scheduler, compared by address only and never dereferenced.
// Neither keeps its targets alive: a target removes its registrations before it is destroyed.
using ZLTarget = const void*;

template <class Signature>
class ZLDelegate;

template <class R, class... Args>
class ZLDelegate<R(Args...)> {
public:
    ZLDelegate() = default;

    template <class T, class C>
    ZLDelegate(T* object, R (C::*method)(Args...))
        : object_(static_cast<C*>(object)), invoke_(&Invoke<C, decltype(method)>) {
        Store(method);
    }

    template <class T, class C>
    ZLDelegate(const T* object, R (C::*method)(Args...) const)
        : object_(const_cast<C*>(static_cast<const C*>(object))),
          invoke_(&InvokeConst<C, decltype(method)>) {
        Store(method);
    }

    // Calling an empty delegate is a programming error; test it with `if (handler)` first.
    R operator()(Args... args) const { return invoke_(object_, method_, std::forward<Args>(args)...); }

    explicit operator bool() const { return invoke_ != nullptr; }

    // The bound object, for identity checks.
    const void* Object() const { return object_; }

    bool operator==(const ZLDelegate& other) const {
        return object_ == other.object_ && invoke_ == other.invoke_ &&
               std::memcmp(method_.bytes, other.method_.bytes, sizeof method_.bytes) == 0;
    }

private:
    // Large enough for a member-function pointer of any class on the ABIs we build for.
    struct MethodBytes {
        alignas(std::max_align_t) unsigned char bytes[4 * sizeof(void*)] = {};
    };
    using Trampoline = R (*)(void*, const MethodBytes&, Args...);

    template <class M>
    void Store(M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes::bytes), "member-function pointer too large");
        std::memcpy(method_.bytes, &method, sizeof(M));
    }

    template <class C, class M>
    static R Invoke(void* object, const MethodBytes& stored, Args... args) {
        M method;
        std::memcpy(&method, stored.bytes, sizeof(M));
        return (static_cast<C*>(object)->*method)(std::forward<Args>(args)...);
    }

    template <class C, class M>
    static R InvokeConst(void* object, const MethodBytes& stored, Args... args) {
        M method;
        std::memcpy(&method, stored.bytes, sizeof(M));
        return (static_cast<const C*>(object)->*method)(std::forward<Args>(args)...);
    }

    void* object_ = nullptr;
    Trampoline invoke_ = nullptr;
    MethodBytes method_;
};

}  // namespace Zell
