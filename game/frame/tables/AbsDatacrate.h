#pragma once

#include <string>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Ref.h"

// Base of most configuration assets. Both fields are notes for whoever edits the table and are never read
// by the game.
//
// Configuration assets list their fields with SR_TYPE (engine/core/TypeBuilder.h) in their module's registration.
class AbsDatacrate : public engine::DataAsset {
public:
    ~AbsDatacrate() override;

    std::string SO_CHN;
    bool isLockCHN = false;
};

// The self-loading accessor of a configuration asset: loads `path` into `slot` when it holds nothing (so a
// missing asset is tried again on the next call) and returns it. `onLoad` runs once, right after the load,
// to build the asset's lookups; when it throws, the asset is not kept.
template <class T>
engine::Ref<T> LoadDatacrate(engine::Ref<T>& slot, std::string_view path, void (*onLoad)(T&) = nullptr) {
    if (!slot) {
        engine::Ref<T> loaded = engine::Resources::Load<T>(path);
        if (loaded && onLoad) onLoad(*loaded);
        slot = loaded;
    }
    return slot;
}
