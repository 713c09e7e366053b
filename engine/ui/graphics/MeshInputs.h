#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// Everything a graphic's mesh is built from, flattened to bytes, so the canvas update can tell an unchanged
// graphic from a changed one without a setter on every field. Values go in one scalar at a time, so no
// padding byte ever takes part in a comparison.
class MeshInputs {
public:
    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
    void Add(T value) {
        Append(&value, sizeof(T));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Vector4& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
        Add(v.w);
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    // The length first, so "ab" + "c" and "a" + "bc" differ.
    void Add(std::string_view s) {
        Add(s.size());
        Append(s.data(), s.size());
    }

    void Clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    friend bool operator==(const MeshInputs& a, const MeshInputs& b) {
        return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.bytes_.data(), b.bytes_.data(), a.size_) == 0);
    }

private:
    // The buffers are reused frame after frame and keep their room: adding is a plain copy.
    void Append(const void* data, std::size_t size) {
        if (size_ + size > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, size_ + size + 64));
        std::memcpy(bytes_.data() + size_, data, size);
        size_ += size;
    }

    std::vector<unsigned char> bytes_;  // the first size_ are in use
    std::size_t size_ = 0;
};

}  // namespace engine
