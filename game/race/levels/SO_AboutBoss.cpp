#include "game/race/levels/SO_AboutBoss.h"

#include "engine/assets/Fields.h"

SR_FIELDS(BossConfig, ID, BossName, ImagePath, AiID)
SR_FIELDS(BossRewardInfo, Round, RewardID, RewardCount)
SR_FIELDS_BASE(SO_AboutBoss, AbsExcelSupportDatacrate, bossConfigList, bossLevelList, bossRewardList)

namespace {
engine::Ref<SO_AboutBoss> instance;
}  // namespace

SO_AboutBoss::~SO_AboutBoss() = default;

engine::Ref<SO_AboutBoss> SO_AboutBoss::Instance() { return LoadDatacrate(instance, ResourcePath); }
