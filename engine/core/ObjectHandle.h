#pragma once

#include <cstdint>

namespace engine {

class Object;

namespace detail {

// The identity of one object, shared by the object and every Ref to it. It outlives the object so that a
// Ref can tell its object is gone. Main thread only, like the objects themselves.
struct ObjectHandle {
    Object* object = nullptr;  // null before a clone's object is built and after the object is freed
    int id = 0;
    bool destroyed = false;    // the object's own mark, here too so a Ref's holder can test it in one read
    std::uint32_t refs = 1;

    static ObjectHandle* Allocate();
    void Retain() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
};

// While Instantiate copies a tree, maps the source objects' handles to the clone's pre-allocated ones.
struct CloneMap;
// constinit: a Ref copy reads it without a call to its initialisation guard.
extern constinit thread_local const CloneMap* activeCloneMap;
ObjectHandle* MapToClone(ObjectHandle* source);

inline ObjectHandle* RemapHandle(ObjectHandle* source) {
    return activeCloneMap != nullptr && source != nullptr ? MapToClone(source) : source;
}

}  // namespace detail
}  // namespace engine
