#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class RectTransform;
}

// Who asks for an icon: the season pass shows the currencies with the shop's sprites.
enum class RequestIconSource { Default = 0, Pass = 1 };

// A widget that shows one item: made by ItemManager::GetItemIconObject, then placed and drawn by Init.
class AbsItemIconBase : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;  // set in the template
    engine::Ref<engine::RectTransform> parentRect;
    int itemID = 0;

    virtual engine::Color GetColor() const { return engine::Color::white(); }
    virtual void SetColor(engine::Color color);
    // Under `parent` at its origin, fitted into it, then drawn.
    virtual void Init(int itemID, int count, engine::RectTransform* parent, RequestIconSource requestSource);
    // Scaled to fit inside the parent along its tighter side, keeping the widget's proportions.
    virtual void RefreshSize();
    virtual void Draw(int itemID, int count, RequestIconSource requestSource) = 0;
};
