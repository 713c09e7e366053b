#pragma once

// What a registration with fields (SR_TYPE, engine/core/TypeBuilder.h) includes, and how content writes the
// values:
//
// Numbers, true/false, strings, enumerations as numbers, vectors [x, y, z] (or {"x": ...}), rotations
// [ex, ey, ez] in degrees or [x, y, z, w], colours [r, g, b, a] or "#RRGGBBAA", arrays, maps as objects,
// nested registered structs as objects; std::unique_ptr<Base> holds any registered type derived from Base,
// {"type": "Derived", fields...}; Ref<T> fields: objects and components of the same file {"ref": "localId"} or
// {"path": "a/b"}, assets {"asset": "Resources/path"} or {"address": "key"} (an addressable asset named so is
// held for the run); null for an empty reference. AssetReference fields: "guid" or {"guid": ..., "subObject":
// ...}. A member that is no field, a value of the wrong kind or a reference that leads nowhere is an error
// naming the file and the path.

#include "engine/assets/AssetReference.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/RefReader.h"
#include "engine/core/TypeBuilder.h"
