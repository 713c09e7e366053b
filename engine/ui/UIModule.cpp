/*
 * Fills the asset and type registries with everything the UI offers, in one explicit call. Loaders
 * go in first, then one chain for each type: the plain members in SR_TYPE, the base whose fields
 * it shares, and the names that must be written through a setter. Nothing is registered until
 * RegisterUIModule runs, so it has to come before the first screen template is read.
 */
#include "engine/ui/UIModule.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/RectMask2D.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {

void RegisterUIModule() {
    // The asset type is Texture, the general one, while the object made is a Texture2D; fields
    // that hold a Texture can then refer to a .png file.
    AssetLoaders::Register<Texture>("Texture", {".png"}, [](const std::filesystem::path& file, std::string_view) {
        return Texture2D::FromPng(file);
    });
    // The unnamed argument is ignored: a font is loaded from its path alone, whichever of the
    // three extensions it has.
    AssetLoaders::Register<Font>("Font", {".ttf", ".ttc", ".otf"},
                                 [](const std::filesystem::path& file, std::string_view) { return Font::FromFile(file); });

    // Rect values in the order the template lists them; offsets after anchors and pivot.
    SR_TYPE(RectTransform)
        .Base<Transform>()
        .Setter("anchorMin", &RectTransform::SetAnchorMin)
        .Setter("anchorMax", &RectTransform::SetAnchorMax)
        .Setter("pivot", &RectTransform::SetPivot)
        .Setter("sizeDelta", &RectTransform::SetSizeDelta)
        .Setter("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Setter("anchoredPosition3D", &RectTransform::SetAnchoredPosition3D)
        .Setter("offsetMin", &RectTransform::SetOffsetMin)
        .Setter("offsetMax", &RectTransform::SetOffsetMax);
    // interactable is left out of the member list and given a setter instead, so that a loaded
    // value takes effect as a call from code would.
    SR_TYPE(Selectable, transition, colors, spriteState, targetGraphic).Setter("interactable", &Selectable::SetInteractable);
    // The group and graphic are references, so they are listed as members. isOn avoids
    // notification, which keeps onValueChanged listeners quiet while a screen loads.
    SR_TYPE(Toggle, toggleTransition, graphic, group).Base<Selectable>().Setter("isOn", &Toggle::SetIsOnWithoutNotify);
    // The range members are listed before value, which is set through the slider so that it is not
    // a bare write to a field.
    SR_TYPE(Slider, fillRect, handleRect, direction, minValue, maxValue, wholeNumbers)
        .Base<Selectable>()
        .Setter("value", &Slider::SetValueWithoutNotify);
    // RectOffset, ColorBlock and SpriteState are values held inside components, not components
    // themselves; they need entries so that a nested value can be read member by member.
    SR_TYPE(RectOffset, left, right, top, bottom);
    SR_TYPE(ColorBlock, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
            fadeDuration);
    SR_TYPE(SpriteState, highlightedSprite, pressedSprite, selectedSprite, disabledSprite);
    SR_TYPE(Canvas, renderMode, worldCamera, planeDistance, overrideSorting, sortingLayerName, sortingOrder,
            pixelPerfect, referencePixelsPerUnit);
    SR_TYPE(CanvasScaler, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight,
            referencePixelsPerUnit);
    SR_TYPE(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups);
    SR_TYPE(GraphicRaycaster, ignoreReversedGraphics);
    // A type without fields still needs its entry, or a template could not name it.
    SR_TYPE(RectMask2D);
    SR_TYPE(EventSystem, pixelDragThreshold);
    SR_TYPE(Graphic, color, material, raycastTarget);
    SR_TYPE(Image, sprite, overrideSprite, type, preserveAspect, fillCenter, fillMethod, fillAmount, fillClockwise,
            fillOrigin, pixelsPerUnitMultiplier).Base<Graphic>();
    SR_TYPE(RawImage, texture, uvRect).Base<Graphic>();
    // Text and RichText add no fields of their own, so a field added here becomes available to
    // both. fontSizeMin and fontSizeMax are the bounds that go with enableAutoSizing.
    SR_TYPE(TextGraphic, text, font, fontSize, enableAutoSizing, fontSizeMin, fontSizeMax, alignment, lineSpacing,
            richText, horizontalOverflow, verticalOverflow, spriteAsset).Base<Graphic>();
    SR_TYPE(Text).Base<TextGraphic>();
    SR_TYPE(RichText).Base<TextGraphic>();
    // onClick is not listed, so templates cannot set it and code has to add the handlers.
    SR_TYPE(Button).Base<Selectable>();
    SR_TYPE(ToggleGroup, allowSwitchOff);
    SR_TYPE(ScrollRect, content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate);
    SR_TYPE(LayoutElement, ignore, minSize, preferredSize, flexibleSize, priority);
    SR_TYPE(LayoutGroup, padding, childAlignment);
    // Shared by the horizontal and vertical groups below, which differ in type but not in fields.
    // The base chain goes on to LayoutGroup, so both also accept padding and childAlignment.
    SR_TYPE(HorizontalOrVerticalLayoutGroup, spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth,
            childControlHeight, childScaleWidth, childScaleHeight, reverseArrangement).Base<LayoutGroup>();
    SR_TYPE(HorizontalLayoutGroup).Base<HorizontalOrVerticalLayoutGroup>();
    SR_TYPE(VerticalLayoutGroup).Base<HorizontalOrVerticalLayoutGroup>();
    // Built on LayoutGroup directly, so it has its own spacing and none of the child control
    // settings above.
    SR_TYPE(GridLayoutGroup, startCorner, startAxis, cellSize, spacing, constraint,
            constraintCount).Base<LayoutGroup>();
    SR_TYPE(ContentSizeFitter, horizontalFit, verticalFit);
}

}  // namespace engine
