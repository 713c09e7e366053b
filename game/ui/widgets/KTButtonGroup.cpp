/*
 * Numbers the tabs of a group, and on a click reported by one of them tells each tab whether it is
 * now the selected one.
 */
#include "game/ui/widgets/KTButtonGroup.h"

void KTButtonGroup::Awake() {
    if (isAwakeInit) Init();
}

void KTButtonGroup::Init() {
    // Past the first numbered tab num is at least 0, so a repeated call cannot subscribe the
    // clicks twice.
    if (num != -1) return;
    for (const auto& member : buttonGroupList) {
        if (!member) continue;
        ++num;
        member->Init(num, this, {});
        buttonDic[num] = member.get();
        if (member == DefaultShow) {
            member->OnSelect();
        } else {
            member->OnUnselect();
        }
    }
}

void KTButtonGroup::OnSingleButtonSelect(int selected) {
    for (auto& [memberId, member] : buttonDic) {
        if (memberId == selected) {
            member->OnSelect();
        } else {
            member->OnUnselect();
        }
    }
}
