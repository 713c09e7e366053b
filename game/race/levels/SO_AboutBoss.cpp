/*
 * Hands out the boss table through one file-wide reference, obtained with LoadDatacrate.
 */
#include "game/race/levels/SO_AboutBoss.h"

namespace {
engine::Ref<SO_AboutBoss> instance;
}  // namespace

SO_AboutBoss::~SO_AboutBoss() = default;

engine::Ref<SO_AboutBoss> SO_AboutBoss::Instance() { return LoadDatacrate(instance, ResourcePath); }
