#pragma once

#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// Owner of assets made while the game runs (clip copies, override controllers): each lives until
// Object::Destroy is called on it (freed at the next Create) or the runtime is reset.
class RuntimeAssets {
public:
    template <class T, class... Args>
    static T* Create(Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        T* result = asset.get();
        Keep(std::move(asset));
        return result;
    }

    // Frees the assets that have been destroyed.
    static void Collect();

private:
    static void Keep(std::unique_ptr<Object> asset);
};

}  // namespace engine
