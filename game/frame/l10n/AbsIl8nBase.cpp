/*
 * Ties a label binder to the language event: Init subscribes it, each change reaches the language
 * overload of OnIl8nChange, and CleanUp unsubscribes it.
 */
#include "game/frame/l10n/AbsIl8nBase.h"

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"

namespace {

// The cast picks one of two overloads. Building the handler again gives an equal delegate, which
// lets CleanUp find the one added.
EventHandler Handler(AbsIl8nBase* binder) {
    return EventHandler(binder, static_cast<void (AbsIl8nBase::*)(const std::any&, const KTEventArgs&)>(
                                    &AbsIl8nBase::OnIl8nChange));
}

}  // namespace

void AbsIl8nBase::Init(const std::string& main, const std::vector<std::string>& formats) {
    GetElement();
    RegisterEvent();
    RealInit(main, formats);
}

void AbsIl8nBase::RegisterEvent() { EventCenter::AddListener(EventCode::Il8n_Change, Handler(this)); }

void AbsIl8nBase::OnIl8nChange(const std::any&, const KTEventArgs& args) { OnIl8nChange(args.Get<Il8nCountry>()); }

// Removes one registration; a second call finds none and does nothing.
void AbsIl8nBase::CleanUp() { EventCenter::RemoveListener(EventCode::Il8n_Change, Handler(this)); }

// A binder destroyed without its screen's clean-up must not be called afterwards.
void AbsIl8nBase::OnDestroy() { CleanUp(); }
