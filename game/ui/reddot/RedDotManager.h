#pragma once

#include <any>
#include <functional>
#include <vector>

#include "game/frame/managers/AbsManager.h"
#include "game/frame/tables/SO_ShopItem.h"
#include "game/ui/reddot/RedDot.h"

struct KTEventArgs;

// Which notification dots the screens show. Nothing is saved: the dots are worked out again at each start from
// the inventory, the offers, the tasks, the pass and the owned vehicles; the screens read and edit the lists.
class RedDotManager : public AbsManagerSingleton<RedDotManager> {
public:
    bool clickGarage = false;  // the garage was opened from home while its dot showed: no garage dot until restart

    ~RedDotManager() override;
    void Init() override;

    std::vector<RedDot>& RedDots() { return redDots; }
    std::vector<CarRedDot>& CarRedDots() { return carRedDots; }
    bool HasDot(int pos) const;
    void RemoveDot(int pos);

    void CheckDailyTaskDot();
    void CheckPassRedDot();

    // Whether the shop button takes a dot: some ModuleSort group's first row that the shop shows is a package.
    // `isFirstShowOnView` tells whether an offer's save is waiting or shown and still marked first-show.
    static bool ShopWantsDot(const std::vector<ShopItem>& rows, const std::function<bool(int id)>& isFirstShowOnView);

private:
    void AddShopRedDot();
    void AboutCarGrade(const std::any& sender, const KTEventArgs& args);
    // The upgrade and modification dots the current gold buys, in the order of the owned vehicles.
    std::vector<CarRedDot> AddCarUpGradeRedDot() const;
    void Listener(const std::any& sender, const KTEventArgs& args);
    void SetDot(int pos, bool wanted);

    std::vector<RedDot> redDots;
    std::vector<CarRedDot> carRedDots;
    bool waitsGarageUnlock_ = false;
    bool listensToItems_ = false;
};
