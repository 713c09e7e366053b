#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/text/RichText.h"

// The floating rank label over an opponent.
class MonoCanvasHeadInfo : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RichText> text_rank;

    void SetRank(int rank);
};
