// The UI components' fields as screen templates give them, and the loaders of the assets they refer to.

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/RectMask2D.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {
namespace {

// A field written through the component's setter, so the change takes effect as it would from code. Not for
// references: those are resolved after the whole file is read, into the field itself.
template <class T, class V>
FieldInfo Setter(const char* name, void (T::*set)(V)) {
    // The object arrives as void*, so the cast holds only if the pointer was made from a T. The
    // member pointer is captured by value, which lets the entry outlive this call.
    return {name, [set](void* object, const nlohmann::json& value, ReadContext& context) {
                std::decay_t<V> read{};
                // A setter may take its argument by const reference; decay_t strips that to a
                // plain value that can be created and filled. It starts value-initialised, and the
                // setter is called with whatever ReadValue leaves in it.
                ReadValue(read, value, context);
                (static_cast<T*>(object)->*set)(read);
            }};
}

// The bool exists only to have an initialiser: the lambda runs once during static initialisation,
// before anything calls into this code by name. The registrations below work the same way, from
// top to bottom within this file. The order against other source files is not fixed by the
// language, so the registries must be usable that early.
const bool loaders = [] {
    // Registered under Texture, although the loader builds a Texture2D, so a field declared with
    // the general type can be filled from a .png file. The second argument is unnamed because the
    // path is all this loader needs.
    AssetLoaders::Register<Texture>("Texture", {".png"}, [](const std::filesystem::path& file, std::string_view) {
        return Texture2D::FromPng(file);
    });
    // All three extensions share one loader, which passes on only the path. A .ttc file can hold
    // several fonts, and nothing here says which one is wanted.
    AssetLoaders::Register<Font>("Font", {".ttf", ".ttc", ".otf"},
                                 [](const std::filesystem::path& file, std::string_view) { return Font::FromFile(file); });
    return true;
}();

// Rect values in the order the template lists them; offsets after anchors and pivot.
const bool rectTransform = [] {
    // Every entry goes through a setter, because a rect's values depend on one another and on the
    // parent. anchoredPosition and anchoredPosition3D overlap in x and y, so when both are given,
    // the one applied later decides those two. Keep the order of the list when adding an entry.
    detail::RegisterComponent<RectTransform>();
    return detail::RegisterFieldsWithBase<RectTransform, Transform>(
        "RectTransform", {Setter("anchorMin", &RectTransform::SetAnchorMin),
                          Setter("anchorMax", &RectTransform::SetAnchorMax), Setter("pivot", &RectTransform::SetPivot),
                          Setter("sizeDelta", &RectTransform::SetSizeDelta),
                          Setter("anchoredPosition", &RectTransform::SetAnchoredPosition),
                          Setter("anchoredPosition3D", &RectTransform::SetAnchoredPosition3D),
                          Setter("offsetMin", &RectTransform::SetOffsetMin),
                          Setter("offsetMax", &RectTransform::SetOffsetMax)});
}();

// targetGraphic is a reference, so it is registered as a plain field that can be filled in once
// the whole file has been read. interactable goes through its setter so that loading has the same
// effect as a call from code. Toggle and Slider name this type as their base and so do not repeat
// these entries.
const bool selectable = [] {
    detail::RegisterComponent<Selectable>();
    return detail::RegisterFields<Selectable>(
        "Selectable", {detail::MakeField<Selectable>("transition", &Selectable::transition),
                       detail::MakeField<Selectable>("colors", &Selectable::colors),
                       detail::MakeField<Selectable>("spriteState", &Selectable::spriteState),
                       detail::MakeField<Selectable>("targetGraphic", &Selectable::targetGraphic),
                       Setter("interactable", &Selectable::SetInteractable)});
}();

// isOn uses the setter without notification, so loading a screen does not run onValueChanged
// listeners. group is a reference and is resolved later, so a newly made toggle has no group yet
// when isOn is applied. Two toggles of one group can therefore both load as on; when they are
// enabled, the second to join turns the first off through NotifyToggleOn.
const bool toggle = [] {
    detail::RegisterComponent<Toggle>();
    return detail::RegisterFieldsWithBase<Toggle, Selectable>(
        "Toggle", {detail::MakeField<Toggle>("toggleTransition", &Toggle::toggleTransition),
                   detail::MakeField<Toggle>("graphic", &Toggle::graphic),
                   detail::MakeField<Toggle>("group", &Toggle::group),
                   Setter("isOn", &Toggle::SetIsOnWithoutNotify)});
}();

// value stands after minValue, maxValue and wholeNumbers because it only has meaning within that
// range; keep it last. Like isOn, it is set without notification, so listeners do not take a
// loaded value for a change made by the user.
const bool slider = [] {
    detail::RegisterComponent<Slider>();
    return detail::RegisterFieldsWithBase<Slider, Selectable>(
        "Slider", {detail::MakeField<Slider>("fillRect", &Slider::fillRect),
                   detail::MakeField<Slider>("handleRect", &Slider::handleRect),
                   detail::MakeField<Slider>("direction", &Slider::direction),
                   detail::MakeField<Slider>("minValue", &Slider::minValue),
                   detail::MakeField<Slider>("maxValue", &Slider::maxValue),
                   detail::MakeField<Slider>("wholeNumbers", &Slider::wholeNumbers),
                   Setter("value", &Slider::SetValueWithoutNotify)});
}();

}  // namespace

// These three are plain value types that appear inside components, such as the ColorBlock in a
// Selectable's colors, so they get fields but no component registration. The same form serves
// bases like TextGraphic and LayoutGroup, whose fields reach templates through the types built on
// them: a RichText takes its font from TextGraphic and its color from Graphic. Button lists no
// fields of its own, so its onClick has to be connected from code.
SR_FIELDS(RectOffset, left, right, top, bottom)
SR_FIELDS(ColorBlock, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
          fadeDuration)
SR_FIELDS(SpriteState, highlightedSprite, pressedSprite, selectedSprite, disabledSprite)

SR_COMPONENT(Canvas, renderMode, worldCamera, planeDistance, overrideSorting, sortingLayerName, sortingOrder,
             pixelPerfect, referencePixelsPerUnit)
SR_COMPONENT(CanvasScaler, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight,
             referencePixelsPerUnit)
SR_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups)
SR_COMPONENT(GraphicRaycaster, ignoreReversedGraphics)
SR_COMPONENT(RectMask2D)
SR_COMPONENT(EventSystem, pixelDragThreshold)

SR_COMPONENT(Graphic, color, material, raycastTarget)
SR_COMPONENT_BASE(Image, Graphic, sprite, overrideSprite, type, preserveAspect, fillCenter, fillMethod, fillAmount,
                  fillClockwise, fillOrigin, pixelsPerUnitMultiplier)
SR_COMPONENT_BASE(RawImage, Graphic, texture, uvRect)
SR_FIELDS_BASE(TextGraphic, Graphic, text, font, fontSize, alignment, lineSpacing, richText, horizontalOverflow,
               verticalOverflow, spriteAsset)
SR_COMPONENT_BASE(Text, TextGraphic)
SR_COMPONENT_BASE(RichText, TextGraphic)

SR_COMPONENT_BASE(Button, Selectable)
SR_COMPONENT(ToggleGroup, allowSwitchOff)
SR_COMPONENT(ScrollRect, content, viewport, horizontal, vertical, movementType, elasticity, inertia,
             decelerationRate)

SR_COMPONENT(LayoutElement, ignore, minSize, preferredSize, flexibleSize, priority)
SR_FIELDS(LayoutGroup, padding, childAlignment)
SR_FIELDS_BASE(HorizontalOrVerticalLayoutGroup, LayoutGroup, spacing, childForceExpandWidth, childForceExpandHeight,
               childControlWidth, childControlHeight, childScaleWidth, childScaleHeight, reverseArrangement)
SR_COMPONENT_BASE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
SR_COMPONENT_BASE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
SR_COMPONENT_BASE(GridLayoutGroup, LayoutGroup, startCorner, startAxis, cellSize, spacing, constraint,
                  constraintCount)
SR_COMPONENT(ContentSizeFitter, horizontalFit, verticalFit)

}  // namespace engine
