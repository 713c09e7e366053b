/*
 * Teaches the asset field reader to take a duration from text, which PassDuration needs, and
 * serves the tuning asset from a file-local slot.
 */
#include "game/frame/tables/SO_OtherThings.h"

#include "engine/storage/JsonRecord.h"
#include "game/frame/TimeSpanReader.h"

void engine::FieldReader<engine::DateTime::Duration>::Read(engine::DateTime::Duration& out, const nlohmann::json& value,
                                                           ReadContext& context) {
    if (!value.is_string()) context.Fail("expected a time span \"[d.]hh:mm:ss\"");
    try {
        out = json_record::ParseTimeSpan(value.get_ref<const std::string&>());
    } catch (const JsonFieldError& e) {
        // Passes the parser's problem on through the read context, so a malformed span is reported
        // the same way as a non-string value.
        context.Fail(e.Problem());
    }
}

namespace {
engine::Ref<SO_OtherThings> instance;
}  // namespace

SO_OtherThings::~SO_OtherThings() = default;

engine::Ref<SO_OtherThings> SO_OtherThings::Instance() { return LoadDatacrate(instance, ResourcePath); }
