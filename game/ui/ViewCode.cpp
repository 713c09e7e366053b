/*
 * Defines the table of screens, each with a description, a load path and a number taken from a
 * running counter. Equality goes by that number, and the number depends only on the order of
 * definition, so moving or inserting an entry renumbers the ones after it.
 */
#include "game/ui/ViewCode.h"

// Defined together, in table order, so the running counter numbers them 1..38.
int ViewCode::_value = 0;

// The counter is raised before use, so the first code gets 1 + BaseValue = 1. The constructor is
// private, which keeps outside code from creating a code and using up a number.
ViewCode::ViewCode(std::string desc, std::string path, bool isResources)
    : AbsViewCode(++_value + BaseValue, std::move(desc), std::move(path), isResources) {}

// Globals in one source file are built from top to bottom, which makes the numbers predictable:
// EMPTY is 1, Loading 2, Main 24 and ViewInGameAdGetNOS 38. Initialisers of globals in other
// source files must not read a code, since it may not be built yet.
const ViewCode ViewCode::EMPTY{"空视图", "", false};
// The one entry with IsResources set, so its path is a built-in resource path and not an
// addressable key.
const ViewCode ViewCode::Loading{"Loading视图", "View/ViewLoading/ViewLoading", true};
const ViewCode ViewCode::Setting{"设置视图", "ViewSetting", false};
const ViewCode ViewCode::Game{"关卡中视图", "ViewGame", false};
const ViewCode ViewCode::Result{"结果视图", "ViewResultWin", false};
const ViewCode ViewCode::Pass{"通行证视图", "ViewPass", false};
const ViewCode ViewCode::Treasure{"三选一宝箱", "ViewTreasureReward", false};
const ViewCode ViewCode::GetPaint{"结算获得装饰视图", "ViewPaintReward", false};
const ViewCode ViewCode::Garage{"车库视图", "ViewGarage_New", false};
const ViewCode ViewCode::NoEnough{"没有足够的XX通用视图", "ViewNoEnough", false};
const ViewCode ViewCode::RateUs{"5星评论页面", "ViewRateUs", false};
const ViewCode ViewCode::BuyMotor{"购买车辆", "ViewBuyMotor", false};
const ViewCode ViewCode::SelectCar{"车库选车小视图", "ViewSelectCar_New", false};
const ViewCode ViewCode::SelectWheel{"车库选车胎小视图", "ViewSelectWheel_New", false};
const ViewCode ViewCode::SelectPaint{"车库选涂装小视图", "ViewSelectPaint_New", false};
const ViewCode ViewCode::SelectLight{"车库选地灯小视图", "ViewSelectLight_New", false};
const ViewCode ViewCode::UpGradeCar{"升级车外壳界面", "ViewUpgradeCar", false};
const ViewCode ViewCode::UpgradeCarAttribute{"升级的车升星进度属性界面", "ViewUpgradeCarAttribute", false};
const ViewCode ViewCode::ChangeCarView{"改装车辆", "ViewChangeCarAttribute", false};
const ViewCode ViewCode::DailyTask{"任务视图", "ViewDailyTask", false};
const ViewCode ViewCode::Role{"角色换装视图", "", false};
const ViewCode ViewCode::CumulativeReward{"累计点数宝箱奖励视图", "ViewCumulativeReward", false};
const ViewCode ViewCode::CommonGetItem{"通用的获得道具视图", "ViewCommonGetItem", false};
// The key need not match the member's name: Main has the key ViewMain_New.
const ViewCode ViewCode::Main{"主视图", "ViewMain_New", false};
const ViewCode ViewCode::SaleNosAndShield{"氮气和护盾的促销视图", "ViewSaleNosAndShield", false};
const ViewCode ViewCode::BossPreview{"boss预览视图", "ViewBossPreview", false};
const ViewCode ViewCode::BossLevelWin{"boss关卡胜利视图", "ViewBossLevelWin", false};
const ViewCode ViewCode::BossLevelLose{"boss关卡失败视图", "ViewBossLevelLose", false};
const ViewCode ViewCode::BossList{"boss列表视图", "ViewBossList", false};
const ViewCode ViewCode::BossCountDown{"boss倒数视图", "ViewBossCountDown", false};
const ViewCode ViewCode::CommonGetMotor{"通用获得摩托视图", "ViewCommonGetMotor", false};
const ViewCode ViewCode::Shop{"商店视图", "ViewShop", false};
const ViewCode ViewCode::ShopGoldPackage{"金币礼包视图", "ViewShopGoldPackage", false};
const ViewCode ViewCode::ShopNosAndShieldPackage{"氮气和护盾礼包视图", "ViewShopNosAndShieldPackage", false};
const ViewCode ViewCode::ShopMotorPackage{"摩托礼包视图", "ViewShopMotorPackage", false};
const ViewCode ViewCode::ShopPaintPackage{"涂装礼包", "ViewShopPaintPackage", false};
const ViewCode ViewCode::ViewNoNetwork{"无网络", "ViewNoNetwork", false};
const ViewCode ViewCode::ViewInGameAdGetNOS{"局内广告拿氮气", "ViewInGameADGetNOS", false};
// A second name for the same object; it takes no number.
const ViewCode& ViewCode::ViewNoNetwork_ = ViewCode::ViewNoNetwork;

// The list is written by hand, so a new code needs an entry here too, at the same place as in the
// table. Index i then holds the code with value i + 1: all[23] is Main, number 24.
const std::vector<const ViewCode*>& ViewCode::All() {
    static const std::vector<const ViewCode*> all{
        &EMPTY,       &Loading,          &Setting,       &Game,
        &Result,      &Pass,             &Treasure,      &GetPaint,
        &Garage,      &NoEnough,         &RateUs,        &BuyMotor,
        &SelectCar,   &SelectWheel,      &SelectPaint,   &SelectLight,
        &UpGradeCar,  &UpgradeCarAttribute, &ChangeCarView, &DailyTask,
        &Role,        &CumulativeReward, &CommonGetItem, &Main,
        &SaleNosAndShield, &BossPreview, &BossLevelWin,  &BossLevelLose,
        &BossList,    &BossCountDown,    &CommonGetMotor, &Shop,
        &ShopGoldPackage, &ShopNosAndShieldPackage, &ShopMotorPackage, &ShopPaintPackage,
        &ViewNoNetwork, &ViewInGameAdGetNOS};
    return all;
}
