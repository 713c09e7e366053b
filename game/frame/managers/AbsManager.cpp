/*
 * Created managers sit in one list in creation order, and a runtime reset empties it from the
 * back.
 */
#include "game/frame/managers/AbsManager.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

struct TrackedManager {
    std::unique_ptr<AbsManager> manager;
    std::function<void()> forget;
};

std::vector<TrackedManager>& Tracked() {
    static std::vector<TrackedManager> tracked;
    return tracked;
}

}  // namespace

void AbsManager::Track(AbsManager* manager, std::function<void()> forget) {
    // A static initialiser runs once, so the reset hook is registered with the first manager and
    // not again.
    static const bool registered = [] {
        engine::Runtime::OnReset(&AbsManager::DropAll);
        return true;
    }();
    (void)registered;
    Tracked().push_back({std::unique_ptr<AbsManager>(manager), std::move(forget)});
}

void AbsManager::DropAll() {
    // Moving the list out first means a manager created by a destructor joins the new list, not
    // the one being emptied.
    std::vector<TrackedManager> dropping = std::move(Tracked());
    Tracked().clear();
    // Accessors first, so a destructor that asks for another manager never sees a half-dropped one.
    for (TrackedManager& entry : dropping) entry.forget();
    while (!dropping.empty()) dropping.pop_back();
}
