/*
 * Writes the rank into the label with the number in bold, or does nothing when no label is set.
 */
#include "game/world/ai/MonoCanvasHeadInfo.h"

#include <string>

void MonoCanvasHeadInfo::SetRank(int rank) {
    if (text_rank) text_rank->text = "第<b>" + std::to_string(rank) + "</b>名";
}
