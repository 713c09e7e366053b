/*
 * Registers the race module's types and gives the cloud control manager a way to read the level
 * names. An SR_TYPE line names a type and the members registered for it, with Base for an
 * inherited type and Method for a method registered under a string. Fields are listed by their
 * member names, so a rename in a class has to be repeated here. The lambda at the end is only
 * assigned during registration, not called.
 */
#include "game/race/RaceModule.h"

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/race/MonoAutoCallLevelRebuild.h"
#include "game/race/boss/ViewBossCountDown.h"
#include "game/race/levels/LevelInfo.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/race/progress/MonoCanvasHeadPlayer.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/LevelProgressNode.h"
#include "game/race/route/MonoCarValidArea.h"
#include "game/race/route/MonoCarValidAreaGroup.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/race/timeline/CameraControlManager.h"
#include "game/race/timeline/MonoStartCount.h"
#include "game/race/timeline/MonoTimeLineStagenode.h"
#include "game/race/timeline/MyTimeLineEventSender.h"
#include "game/race/timeline/TimelineTransOffset.h"
#include "game/race/track/MonoLevelLapObjectController.h"
#include "game/race/track/TriggerLogic.h"
#include "game/race/views/BossListCell.h"
#include "game/race/views/ViewBossLevelLose.h"
#include "game/race/views/ViewBossLevelWin.h"
#include "game/race/views/ViewBossList.h"
#include "game/race/views/ViewBossPreview.h"
#include "game/race/views/ViewResultWin.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "engine/anim/animator/Animation.h"
#include "game/ui/UVImage.h"
#include "game/ui/widgets/KTShapeSlider.h"
#include "game/ui/widgets/KTUIButton.h"

void RegisterRaceModule() {
    SR_TYPE(MonoLevelStructForCar2, ValidAreaGroup, totalLength, isHandMade, LevelProgressNodeList);
    SR_TYPE(LevelProgressNode, spline, fly, length, proportion, roadWidth, offsetY, isRoadWidthCurveLeft,
            isRoadWidthCurveRight, curveLeft, curveRight);
    SR_TYPE(PerformanceLinkedLevelInfo, fpsLevel, ResourcesType, ResourcesStagenode, AAReference);
    // The order of PerformanceLinkedLevelList carries meaning: LevelInfo::GetInfo keeps the last
    // entry that fits the tier, so reordering the entries can change which template loads.
    SR_TYPE(LevelInfo, LevelID, UniqueName, PerformanceLinkedLevelList);
    // BossLevelInfo adds no members, so its id, name and variants come through LevelInfo.
    SR_TYPE(BossLevelInfo).Base<LevelInfo>();
    SR_TYPE(RewardInfo, Rank, GoldReward, PassExp);
    // orderedNormalLevelInfoList is left out because CurrentOrderLevel derives it from
    // levelInfoList at run time. The last row of RewardInfoList also pays every rank that has no
    // row of its own, so appending a row changes that fallback.
    SR_TYPE(SO_NormalLevel, levelInfoList, aiList, RewardInfoList).Base<AbsExcelSupportDatacrate>();
    SR_TYPE(BossConfig, ID, BossName, ImagePath, AiID);
    SR_TYPE(BossRewardInfo, Round, RewardID, RewardCount);
    SR_TYPE(SO_AboutBoss, bossConfigList, bossLevelList, bossRewardList).Base<AbsExcelSupportDatacrate>();
    SR_TYPE(LevelSkyBox, skyTopColor, skyHorizonColor, skyBottomColor);
    SR_TYPE(TrapGroupByLap, stagenodeList, Root, LabelName);
    // lifeList takes any component, but teardown calls CleanUp only on those that implement
    // iCleanUp and passes over the others.
    SR_TYPE(MonoLevelConst, material_sky_box, ambientMode, ambientIntensity, colorHDR, beginPosList, endPosList,
            endCamPoint, trapGroupByLapList, lifeList);
    // tris is the cost MeshStep charges to the frame's budget, so it decides how many meshes share
    // a frame; isAsync chooses between the worker build and the immediate one.
    SR_TYPE(MeshInfo, splineUser, meshFilter, tris, isAsync);
    // Only the three work lists are registered. The limits are chosen in Start from the device
    // tier, and the progress flags have to begin false for the build to run.
    SR_TYPE(MonoAutoCallLevelRebuild, DynamicMeshInfoList, otherDCSourceList, rigidBodyList);
    SR_TYPE(MonoPlayerCarLevelProgress);
    // maxX and minX are the full and the spent width of the timer bar; its height is not listed
    // because Awake reads it from the rectangle.
    SR_TYPE(MonoCanvasHeadPlayer, canvas, rectTransformNOSTimerImage, text_time, maxX, minX);
    SR_TYPE(MonoLevelLapObjectController, lapObjects_1, lapObjects_2);
    SR_TYPE(TriggerLogic, debounceTime);
    SR_TYPE(ViewBossCountDown, tmp_count_down);
    SR_TYPE(MyTimeLineEventSender).Base<engine::PlayableAsset>();
    SR_TYPE(MonoTimeLineStagenode, director, SkipTime);
    SR_TYPE(TimelineTransOffset, targetObject, carObject, followOffset, rotationOffset);
    SR_TYPE(MonoStartCount, scale, r, g, b, alpha, count, startCount);
    SR_TYPE(CameraControlManager, beforeGameStartCamera, virtualCamera, camFollowTarget);
    SR_TYPE(CameraMovement);
    SR_TYPE(MonoCameraMoveTool, Target, PositionOffset, RotationOffset);
    // id has to match the area's place in the group's validAreaList, counted from 1: the entry at
    // index 0 carries id 1. LevelTemplateCheck turns down a level that breaks this.
    SR_TYPE(MonoCarValidArea, showName, id, isInvisableCheckPoint, group, targetSpline, boxCollider);
    SR_TYPE(MonoCarValidAreaGroup, validAreaList);
    SR_TYPE(ViewResultWin, normalColor, targetColor, cupSpriteArray, rankSpriteArray, bossImageArray,
            sprite_percent_background, particle_gold_one_time, image_cup_background_light, image_cup_title,
            image_percent_background, tmp_rank, widget_level_1_special, image_boss_icon, ktShapeSlider_pass,
            tmp_boss_tips, tmp_boss_title, tmp_next_level_unlock_content, tmp_next_level_unlock_title,
            tmp_paint_percent_title, targetScale, duration);
    SR_TYPE(BossListCell, image_boss_icon, tmp_reward, animation, image_common_background_blue, image_name_title_blue,
            color_normal_name, color_current_name, Color_title_background_grey);
    SR_TYPE(ViewBossList, tmp_tab_to_continue, cell_boss, viewPort, uvImage, rect_title, rect_ori_title, rect_target_title);
    // The two strings are separate from the member pointers beside them, so renaming a C++ method
    // leaves its registered name unchanged unless the string is edited too.
    SR_TYPE(ViewBossPreview, tmp_background_title, tmp_tab_to_continue, tmp_race_reward_title, animation,
            rectTransformArray, rectTransform_image_two, time, strength, vibrato, randomness, uvImage, rect_title,
            rect_ori_title, rect_target_title)
        .Method("CallBackgroundShakeByAnimationClip", &ViewBossPreview::CallBackgroundShakeByAnimationClip)
        .Method("CallRotationShake", &ViewBossPreview::CallRotationShake);
    SR_TYPE(ViewBossLevelWin, ktShapeSlider_pass, tmp_race_reward_title, uvImage, image_light, rect_title,
            rect_ori_title, rect_target_title);
    SR_TYPE(ViewBossLevelLose, uvImage, rect_title, rect_ori_title, rect_target_title,
            rectTransform_image_glow_light_blue, rectTransform_image_glow_light_yellow);
    // The remote level order is read against the level table's names.
    MyCloudControlManager::NormalLevelNames = [] {
        std::vector<std::string> names;
        // Reads levelInfoList rather than CurrentOrderLevel(), whose result itself depends on the
        // remote order these names are needed for. The table is fetched inside the lambda, so
        // registration does not load it.
        for (const LevelInfo& level : SO_NormalLevel::Instance()->levelInfoList) names.push_back(level.UniqueName);
        return names;
    };
}
