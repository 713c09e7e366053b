#pragma once

namespace engine::detail {

// The run-time part of a component (playback, engine objects, caches): a copy made by Instantiate starts from
// a fresh T instead of the original's state, while the component's authored fields are copied as usual.
// Assignment is deleted: components are never assigned, and whether an assigned-to component should keep its
// own state or start afresh is a choice for whoever needs it.
template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) = delete;

    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_{};
};

}  // namespace engine::detail
