#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/platform/DateTime.h"

// Time spans as the records write them: "[-][d.]hh:mm:ss[.fffffff]".
template <>
struct engine::FieldReader<engine::DateTime::Duration> {
    static void Read(engine::DateTime::Duration& out, const nlohmann::json& value, ReadContext& context);
};
