#pragma once

#include <utility>

namespace engine::detail {

// Run-time state that belongs to one component instance: a copy (Instantiate) starts from a fresh T instead
// of sharing or copying the original's engine objects.
template <class T>
class PerInstance {
public:
    PerInstance() = default;
    PerInstance(const PerInstance&) {}
    PerInstance& operator=(const PerInstance&) { return *this; }

    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_;
};

}  // namespace engine::detail
