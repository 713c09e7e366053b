#pragma once

#include <string>

#include "engine/assets/AssetReference.h"

// A shared row record of an id and an addressable asset; no table holds it yet.
struct AssetReferenceAndID {
    int ID = 0;
    std::string Desc;
    engine::AssetReference Reference;
};
