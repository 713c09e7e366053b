/*
 * Tells the engine's type registry about the UI components: one SR_TYPE entry per class names the
 * members it exposes, and Base links an entry to its parent class. A member inherited from a
 * parent in this list stands on the parent's entry and is not repeated on the child's. The lists
 * use the members' own spelling, so renaming a member means editing its entry here as well.
 */
#include "game/ui/GameUIModule.h"

#include "engine/assets/Fields.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/NoOverDrawImage.h"
#include "game/ui/anim/MonoUIAnimCanvasGroupFade.h"
#include "game/ui/anim/MonoUIExpandAnim.h"
#include "game/ui/anim/MonoUIExpendAnim_Dynamic.h"
#include "game/ui/anim/MonoUIAnimAlphaChange_Image.h"
#include "game/ui/anim/MonoUIGetInAndOut.h"
#include "game/ui/anim/MonoUIGetInAndOut2.h"
#include "game/ui/anim/MonoUIGetInAndOut_MidSprit.h"
#include "game/ui/anim/MonoUIScaleAnim.h"
#include "game/ui/toast/KTFloatText.h"
#include "game/ui/toast/MyFloatTextManager.h"
#include "game/ui/UVImage.h"
#include "game/ui/widgets/KTButtonGroup.h"
#include "game/ui/widgets/KTMultiSlider.h"
#include "game/ui/widgets/KTShapeSlider.h"
#include "game/ui/widgets/KTToggle.h"
#include "game/ui/widgets/MonoSwitchButton.h"
#include "game/ui/widgets/KTUIButton.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/widgets/Button.h"
#include "game/ui/ViewLoading.h"
#include "game/ui/views/ViewInGame.h"
#include "game/ui/views/ViewMain.h"
#include "game/vehicle/DragToMoveCar.h"

// Within this list a parent comes before the entries that name it in Base: AbsInOutAnim before
// MonoUIGetInAndOut, and that before MonoUIGetInAndOut2.
void RegisterGameUIModule() {
    SR_TYPE(AbsUIManagerBase, carController);
    SR_TYPE(NoOverDrawImage);
    // The rect and the three tween handles are left out: Awake looks the rect up, and the handles
    // only matter while a motion runs.
    SR_TYPE(AbsInOutAnim, Time, isUnEffectByTimeScale, isControlByViewBase, GetInDelay, GetOutDelay);
    SR_TYPE(MonoUIGetInAndOut, InPos, OutPos, isNeedBlockImage, color_block_Get_In_begin, color_alpha_zero, getInEase,
            getOutEase)
        .Base<AbsInOutAnim>();
    // Two links deep: NormalPos is its own, InPos and OutPos come from MonoUIGetInAndOut, and Time
    // and the delays from AbsInOutAnim.
    SR_TYPE(MonoUIGetInAndOut2, NormalPos).Base<MonoUIGetInAndOut>();
    // The graphic and its two end colours are left out, because Awake derives them from the
    // Graphic on the same object and these three values.
    SR_TYPE(MonoUIAnimAlphaChange_Graphic, isFollowSelfAlpha, inAlpha, outAlpha).Base<AbsInOutAnim>();
    // Lists nothing of its own; its alphas are the ones on the entry above.
    SR_TYPE(MonoUIAnimAlphaChange_Image).Base<MonoUIAnimAlphaChange_Graphic>();
    SR_TYPE(MonoUIExpandAnim, oriSize, endSize).Base<AbsInOutAnim>();
    SR_TYPE(MonoUIExpendAnim_Dynamic, targetList, outSize).Base<AbsInOutAnim>();
    SR_TYPE(MonoUIGetInAndOut_MidSprit, image_left_gradint, image_right_gradint, image_left_gradint_mid,
            image_right_gradint_mid)
        .Base<AbsInOutAnim>();
    SR_TYPE(MonoUIScaleAnim, oriSize, endSize).Base<AbsInOutAnim>();
    SR_TYPE(KTFloatText, image_left, image_right, floatText, endPos);
    SR_TYPE(MyFloatTextManager, floatText, canvasScaler);
    SR_TYPE(KTUIButton, soundEffectClip, soundEffectType, rectTransform, blockClickTimeGap, transitionGraphicArray)
        .Base<engine::Button>();
    SR_TYPE(KTToggle, graphicArray, soundEffectClip, soundEffectType).Base<engine::Toggle>();
    SR_TYPE(MonoSwitchButton, rectTransform_image_light, button, isOverridePos, leftPos, rightPos, obj_background_open);
    SR_TYPE(KTSingleButtonForGroup, isPlayDefaultClickSoundEffect, image_select, image_un_select, canvasGroupList,
            showList, isHideUnSelectImage);
    SR_TYPE(KTShapeSlider, rect_background, rect_foreground, Value);
    SR_TYPE(KTMultiSlider, graphic_background, graphicForegroundArray, ValueArray);
    // curU and curV are left out: they start at 0 and Update moves them by the two speeds.
    SR_TYPE(UVImage, uSpeed, vSpeed).Base<engine::Image>();
    SR_TYPE(KTButtonGroup, isAwakeInit, buttonGroupList, DefaultShow);
    SR_TYPE(MonoUIAnimCanvasGroupFade, normalAlpha, outAlpha, canvasGroup).Base<AbsInOutAnim>();
    // Only the template references are listed; the loading record, the progress and the tweens are
    // set while the screen runs.
    SR_TYPE(ViewLoading, widget_bot, image_begin_light, image_slider_light, image_circle, tmp_load, button_begin,
            tmp_progress);
    SR_TYPE(ViewMain, widget_bot, widget_right_top, image_garage_icon, image_garage_lock, image_shop_icon,
            image_shop_lock, image_tip_background, text_hold_to_ride, image_light, arrowLeftArray, arrowRightArray,
            alphaArray, redDotArray);
    SR_TYPE(ViewInGame, widget_shield, tmp_boss_lap, tmp_boss_lap_title, tmp_hold_to_ride, tmp_nos_count, tmp_rank,
            tmp_shieldCount, tmp_speed, canvasGroup_holdToRide, arrowLeftArray, arrowRightArray, alphaArray,
            apertureArray, nosSprites, rankSprites, image_nos_icon, expandTime, fadeTime, delayBetweenRings, maxScale);
}
