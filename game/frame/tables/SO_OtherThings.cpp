#include "game/frame/tables/SO_OtherThings.h"

#include "engine/assets/FieldReader.h"
#include "engine/storage/JsonRecord.h"

// Time spans as the records write them: "[-][d.]hh:mm:ss[.fffffff]".
template <>
struct engine::FieldReader<engine::DateTime::Duration> {
    static void Read(engine::DateTime::Duration& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_string()) context.Fail("expected a time span \"[d.]hh:mm:ss\"");
        try {
            out = json_record::ParseTimeSpan(value.get_ref<const std::string&>());
        } catch (const JsonFieldError& e) {
            context.Fail(e.Problem());
        }
    }
};

#include "engine/assets/Fields.h"

SR_FIELDS_BASE(SO_OtherThings, AbsDatacrate, blurRatio, curveForPlayerHorizontalMove, BossTreasureBeginCount,
               PassUnlockLevel, PassBeginCount, PassDuration, PaintBeginCount, ThreeTreasureBeginCount,
               ThreeTreasureChance, VelocityMax, SteerAngleMax, AcceleratorMax, VelocityMin, SteerAngleMin,
               AcceleratorMin, s, ThreeTreasureDenominator, controlOffsetSmoothTime, navForceRatio, navHForceRatio,
               navMinSpeed, returnMainRatio, staticConfig, ADGetGoldBetweenLevel, nosMaxAboveMaxSpeed, nosForce,
               popWinTimeGap)

namespace {
engine::Ref<SO_OtherThings> instance;
}  // namespace

SO_OtherThings::~SO_OtherThings() = default;

engine::Ref<SO_OtherThings> SO_OtherThings::Instance() { return LoadDatacrate(instance, ResourcePath); }
