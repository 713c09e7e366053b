/*
 * Destructor only: the task table is plain data without an accessor or lookups.
 */
#include "game/frame/tables/SO_DailyTask.h"

#include "engine/assets/Fields.h"

SO_DailyTask::~SO_DailyTask() = default;
