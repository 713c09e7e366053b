#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/ObjectHandle.h"

namespace engine {

class Object;

// Thrown when code goes through an empty Ref (never set, or its object destroyed).
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Weak handle to an engine object. Reads empty (false, == nullptr, get() null) once the object is freed at
// the end of the frame it was destroyed in. Copying a Ref inside Instantiate maps references into the copied
// tree onto the clone's own objects. T may also be an interface implemented by an Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(HandleOf(object)) {
        if (handle_) handle_->Retain();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& other) : handle_(detail::RemapHandle(other.handle_)) {
        if (handle_) handle_->Retain();
    }
    Ref(Ref&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Ref& operator=(const Ref& other) {
        detail::ObjectHandle* h = detail::RemapHandle(other.handle_);
        if (h) h->Retain();
        if (handle_) handle_->Release();
        handle_ = h;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_->Release();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    ~Ref() {
        if (handle_) handle_->Release();
    }

    T* get() const {
        if (!handle_ || !handle_->object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(handle_->object);
        } else {
            return dynamic_cast<T*>(handle_->object);
        }
    }
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* p = get();
        if (!p) throw MissingReferenceError("MissingReferenceException: the referenced object has been destroyed or was never set");
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Set, and its object neither freed nor destroyed: one read, for checks made every frame.
    bool IsAlive() const { return handle_ && handle_->object && !handle_->destroyed; }
    void reset() { *this = Ref(); }

    // Instance id of the object referred to (kept after it is gone), 0 for a Ref never set.
    int id() const { return handle_ ? handle_->id : 0; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    // Same object, or both empty (a destroyed object compares equal to nothing else but empty Refs).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return handle_ == other.handle() ? true : (get() == nullptr && other.get() == nullptr);
    }
    template <class U>
    bool operator<(const Ref<U>& other) const {
        return id() < other.id();
    }

    detail::ObjectHandle* handle() const { return handle_; }

private:
    static detail::ObjectHandle* HandleOf(T* object) {
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return object->handle();
        } else {
            using O = std::conditional_t<(sizeof(T) > 0), Object, Object>;  // defers the lookup to use
            const O* o = dynamic_cast<const O*>(object);
            return o ? o->handle() : nullptr;
        }
    }

    detail::ObjectHandle* handle_ = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<int>()(r.id()); }
};
