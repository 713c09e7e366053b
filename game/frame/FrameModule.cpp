/*
 * Registers data tables, their record types and several other classes in one function, with one
 * SR_TYPE statement per type. A statement names the type and its fields and, where needed, its
 * base type, the fields marked as required, or a method. Nothing branches and nothing is returned;
 * what matters is the order, in which a base type is registered ahead of the types that name it.
 */
#include "game/frame/FrameModule.h"

#include "engine/assets/Fields.h"
#include "game/frame/TimeSpanReader.h"
#include "game/frame/l10n/EngineTextLabel.h"
#include "game/frame/l10n/Il8nElement.h"
#include "game/frame/l10n/Il8nText.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/GameManager_2.h"
#include "game/frame/managers/GameSetting.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/tables/AbsDatacrate.h"
#include "game/frame/tables/AbsDatacrateFromBrann.h"
#include "game/frame/tables/AbsExcelSupportDatacrate.h"
#include "game/frame/tables/AbsExcelSupportDatacrateFromBrann.h"
#include "game/frame/tables/SO_AllPaint.h"
#include "game/frame/tables/SO_AllWheels.h"
#include "game/frame/tables/SO_CacheClipData.h"
#include "game/frame/tables/SO_CarConfig.h"
#include "game/frame/tables/SO_CarCustomizeConfig.h"
#include "game/frame/tables/SO_CarCustomizePartsConfig.h"
#include "game/frame/tables/SO_Constant.h"
#include "game/frame/tables/SO_DailyTask.h"
#include "game/frame/tables/SO_DefineDependenceSupport.h"
#include "game/frame/tables/SO_DownLoadConfig.h"
#include "game/frame/tables/SO_Il8n.h"
#include "game/frame/tables/SO_Item.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/frame/tables/SO_NeonLamp.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/tables/SO_Pass.h"
#include "game/frame/tables/SO_RoleDress.h"
#include "game/frame/tables/SO_ShopItem.h"
#include "game/frame/tables/SO_TreasureAndPaint.h"
#include "game/frame/tables/TempSO.h"
#include "game/frame/utilities/CarRotateCamTest.h"
#include "game/frame/utilities/MyVexlorCaller.h"

void RegisterFrameModule() {
    // This root and the next carry the same two fields but are separate types. Tables below name
    // one of them directly or through the Excel-support type built on it, so a field meant for
    // every table has to be added to both.
    SR_TYPE(AbsDatacrate, SO_CHN, isLockCHN);
    SR_TYPE(AbsDatacrateFromBrann, SO_CHN, isLockCHN);
    // Lists no field of its own: SO_CHN and isLockCHN belong to AbsDatacrate, which it names as
    // its base.
    SR_TYPE(AbsExcelSupportDatacrate).Base<AbsDatacrate>();
    SR_TYPE(AbsExcelSupportDatacrateFromBrann).Base<AbsDatacrateFromBrann>();
    SR_TYPE(EngineTextLabel, label);
    SR_TYPE(Frame, isOpenCheat, isClosePAY);
    SR_TYPE(Il8nText);
    SR_TYPE(MonoAssist, isNeedVexlor, isShowFPS, ReportCaller);
    // This pattern repeats below: a record type with its key marked as required, then a table with
    // its list marked as required. Required repeats field names as strings, so a renamed field has
    // to be changed in both places. Here only ID is required, while BelongCar and Desc are not.
    SR_TYPE(PaintConfig, ID, BelongCar, Desc).Required({"ID"});
    SR_TYPE(SO_AllPaint, PaintList).Base<AbsExcelSupportDatacrate>().Required({"PaintList"});
    SR_TYPE(WheelConfig, ID, Desc, WheelTypeNum).Required({"ID"});
    SR_TYPE(SO_AllWheels, WheelList).Base<AbsExcelSupportDatacrate>().Required({"WheelList"});
    // Names AbsDatacrateFromBrann directly, whereas SO_Il8n reaches the same root through the
    // Excel-support type.
    SR_TYPE(SO_CacheClipData, CommonClip).Base<AbsDatacrateFromBrann>().Required({"CommonClip"});
    SR_TYPE(CarConfig, CarID, AAPath, AllowWheelType, DefaultPaintID, DefaultWheelID, DefaultWheelMark,
            HighModuleAAPath).Required({"CarID"});
    SR_TYPE(SO_CarConfig, CarConfigList).Base<AbsExcelSupportDatacrate>().Required({"CarConfigList"});
    // AccelerationAddSSlot, MaxEngineToorqueAtRPMAdd and ControlScoreScoreAdd are registered with
    // exactly these spellings, so anything that finds a field by name has to use them as they
    // stand.
    SR_TYPE(CarCustomizeConfig, CarID, MaxSpeedAddSlot, AccelerationAddSSlot, ControlAddSlot, MaxSpeedAdd,
            MaxEngineTorqueAdd, MaxEngineToorqueAtRPMAdd, MaxEngineRPMAdd, GearRPMAddArray, ControlSmoothTimeAdd,
            MaxSpeedScoreAdd, AccelerationScoreAdd, ControlScoreScoreAdd).Required({"CarID"});
    SR_TYPE(SO_CarCustomizeConfig, CarCustomizeConfigList).Base<AbsExcelSupportDatacrate>()
        .Required({"CarCustomizeConfigList"});
    SR_TYPE(CarCustomizePartsConfig, ID, CustomizePart, Points, CurrencyRequest).Required({"ID"});
    SR_TYPE(SO_CarCustomizePartsConfig, CustomizePartsList).Base<AbsExcelSupportDatacrate>()
        .Required({"CustomizePartsList"});
    // Names no base and marks nothing as required, unlike most of the SO_ tables here.
    SR_TYPE(SO_Constant, desc, RateUsFiveStarsGemReward, MaxNOSCount);
    SR_TYPE(TaskInfo, ID, TaskType, Icon, TargetCount, RewardID, RewardCount).Required({"ID"});
    SR_TYPE(TaskTreasureInfo, ID, RewardID, RewardCount, Weight).Required({"ID"});
    // Lists just the two fields it adds; ID, RewardID, RewardCount and Weight, with the
    // requirement on ID, are stated on TaskTreasureInfo above.
    SR_TYPE(CumulativeTreasureInfo, isAllowRepeat, WinWeight).Base<TaskTreasureInfo>();
    // All six lists are required, so a further list that is to be treated the same way goes into
    // both the field list and Required.
    SR_TYPE(SO_DailyTask, CumulativeShowItemList, ProcessShowItemList, TaskList, FirstRoundTask, ProcessTreasureList,
            CumulativeTreasureList).Base<AbsExcelSupportDatacrate>()
        .Required({"CumulativeShowItemList", "ProcessShowItemList", "TaskList",
                   "FirstRoundTask", "ProcessTreasureList", "CumulativeTreasureList"});
    SR_TYPE(SO_DefineDependenceSupport);
    SR_TYPE(DownLoadConfig, level, aaName).Required({"level", "aaName"});
    // The list itself is not marked as required, although DownLoadConfig requires both of its own
    // fields. The base is AbsDatacrate, without the Excel-support layer.
    SR_TYPE(SO_DownLoadConfig, DownLoadConfigList).Base<AbsDatacrate>();
    SR_TYPE(Il8nElement, ID, Main, DevelopDic).Required({"ID"});
    SR_TYPE(SO_Il8n, Il8nList).Base<AbsExcelSupportDatacrateFromBrann>().Required({"Il8nList"});
    SR_TYPE(Item, ID, Desc, Name, ItemType, Quality, IconType, Icon).Required({"ID"});
    SR_TYPE(SO_Item, ItemList).Base<AbsExcelSupportDatacrate>().Required({"ItemList"});
    SR_TYPE(ModuleUnlockByLevelInfo, Module, UnlockLevel).Required({"Module", "UnlockLevel"});
    SR_TYPE(SO_ModuleUnlockByLevel, ModuleUnlockByLevelInfoList).Base<AbsExcelSupportDatacrate>()
        .Required({"ModuleUnlockByLevelInfoList"});
    SR_TYPE(NeonLampConfig, ID, Desc, AAReference).Required({"ID"});
    SR_TYPE(SO_NeonLamp, NeonLampList).Base<AbsExcelSupportDatacrate>().Required({"NeonLampList"});
    // A flat set of single settings rather than a list of keyed records; none of them is marked as
    // required.
    SR_TYPE(SO_OtherThings, blurRatio, curveForPlayerHorizontalMove, BossTreasureBeginCount, PassUnlockLevel,
            PassBeginCount, PassDuration, PaintBeginCount, ThreeTreasureBeginCount, ThreeTreasureChance, VelocityMax,
            SteerAngleMax, AcceleratorMax, VelocityMin, SteerAngleMin, AcceleratorMin, s, ThreeTreasureDenominator,
            controlOffsetSmoothTime, navForceRatio, navHForceRatio, navMinSpeed, returnMainRatio, staticConfig,
            ADGetGoldBetweenLevel, nosMaxAboveMaxSpeed, nosForce, popWinTimeGap).Base<AbsDatacrate>();
    SR_TYPE(SinglePassLevel, Level, PayRewardID, PayRewardCount, FreeRewardID, FreeRewardCount, ExpRequest)
        .Required({"Level"});
    // Requirements are stated separately at each level: Level on SinglePassLevel, UniqueID and
    // passLevelList here, and passList on SO_Pass. The price fields are left unmarked at both
    // levels that have them.
    SR_TYPE(PassConfig, UniqueID, Price, OriPrice, passLevelList).Required({"UniqueID", "passLevelList"});
    SR_TYPE(SO_Pass, buyExpRequestList, productID, price, passList).Base<AbsExcelSupportDatacrate>()
        .Required({"passList"});
    SR_TYPE(RoleDressInfo, ID, Reference).Required({"ID"});
    SR_TYPE(SO_RoleDress, roleDressList).Base<AbsExcelSupportDatacrate>().Required({"roleDressList"});
    SR_TYPE(IdAndCount, ID, Count).Required({"ID"});
    // Of this long field list only ID is required; the prices, display levels and times are not.
    SR_TYPE(ShopItem, ID, PackageName, IsShowInShop, ShopModule, ModuleSort, InsideSort, IconAAPath, ContentList, Price,
            Discount, OriPrice, PackType, FirstShow, SecShow, FirstShowLevel, SecShowLevel, StayTime, CoolDownTime,
            ViewCount).Required({"ID"});
    SR_TYPE(SO_ShopItem, shopItemList).Base<AbsExcelSupportDatacrate>().Required({"shopItemList"});
    SR_TYPE(TreasureData, ItemID, Count).Required({"ItemID"});
    // Both reward lists are required, but RewardNOSCount is not.
    SR_TYPE(SO_TreasureAndPaint, TreasureRewardList, PaintRewardList, RewardNOSCount).Base<AbsExcelSupportDatacrate>()
        .Required({"TreasureRewardList", "PaintRewardList"});
    // The one statement that registers a method: the string is the name it is registered under and
    // the pointer is the function bound to it. Renaming the function does not change the string.
    SR_TYPE(SoundManager).Method("AudioDelayTime", &SoundManager::AudioDelayTime);
    // Registered by type alone, with no fields, as are the next two types.
    SR_TYPE(MyVexlorCaller);
    SR_TYPE(CarRotateCamTest);
    SR_TYPE(GameManager_2);
    SR_TYPE(GameSetting, appChannelType, analyticsType);
    SR_TYPE(TempSO, timeArray, changeIndex, scale, scaleTime, changeColorTime, oneWait, speed, loopScale, loopTime,
            textWait).Base<AbsDatacrate>();
}
