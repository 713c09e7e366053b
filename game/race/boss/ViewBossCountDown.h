#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/text/RichText.h"
#include "game/ui/AbsViewBase.h"

// The boss count-down: one big label, driven by the race start.
class ViewBossCountDown : public AbsViewBase {
public:
    engine::Ref<engine::RichText> tmp_count_down;

protected:
    void InitViewElement() override {}
    void RegisterEvent() override {}
    void DrawView() override {}
    void CleanUp() override {}
};
