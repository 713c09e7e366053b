#include "game/ui/ViewCode.h"

const ViewCode ViewCode::EMPTY{1, "空视图", "", false};
const ViewCode ViewCode::Loading{2, "Loading视图", "View/ViewLoading/ViewLoading", true};
const ViewCode ViewCode::Game{4, "关卡中视图", "ViewGame", false};
const ViewCode ViewCode::Result{5, "结果视图", "ViewResultWin", false};
const ViewCode ViewCode::Treasure{7, "三选一宝箱", "ViewTreasureReward", false};
const ViewCode ViewCode::GetPaint{8, "结算获得装饰视图", "ViewPaintReward", false};
const ViewCode ViewCode::BuyMotor{12, "购买车辆", "ViewBuyMotor", false};
const ViewCode ViewCode::UpGradeCar{17, "升级车外壳界面", "ViewUpgradeCar", false};
const ViewCode ViewCode::UpgradeCarAttribute{18, "升级的车升星进度属性界面", "ViewUpgradeCarAttribute", false};
const ViewCode ViewCode::Main{24, "主视图", "ViewMain_New", false};
const ViewCode ViewCode::BossPreview{26, "boss预览视图", "ViewBossPreview", false};
const ViewCode ViewCode::BossLevelWin{27, "boss关卡胜利视图", "ViewBossLevelWin", false};
const ViewCode ViewCode::BossLevelLose{28, "boss关卡失败视图", "ViewBossLevelLose", false};
const ViewCode ViewCode::BossList{29, "boss列表视图", "ViewBossList", false};
const ViewCode ViewCode::BossCountDown{30, "boss倒数视图", "ViewBossCountDown", false};
const ViewCode ViewCode::ViewNoNetwork{37, "无网络", "ViewNoNetwork", false};
const ViewCode ViewCode::ViewInGameAdGetNOS{38, "局内广告拿氮气", "ViewInGameADGetNOS", false};
