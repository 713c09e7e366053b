#pragma once

#include "engine/core/Object.h"

namespace engine {

// Root of read-only data assets loaded by resource path (configuration tables). A data asset type lists its
// fields with SR_TYPE (engine/core/TypeBuilder.h) and is loaded with Resources::Load<T>.
class DataAsset : public Object {};

}  // namespace engine
