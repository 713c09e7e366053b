#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/frame/l10n/Il8nCountry.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/l10n/il8nLife.h"

// Base of label binders: remembers what a label is built from and redraws it on every Il8n_Change, from Init
// until CleanUp (or its destruction).
class AbsIl8nBase : public engine::Component, public il8nLife {
public:
    // GetElement, RegisterEvent, RealInit.
    void Init(const std::string& main, const std::vector<std::string>& formats) override;
    virtual void GetElement() = 0;
    virtual void RegisterEvent();
    virtual void OnIl8nChange(Il8nCountry country) = 0;
    virtual void RealInit(const std::string& main, const std::vector<std::string>& formats) = 0;
    virtual void OnIl8nChange(const std::any& sender, const KTEventArgs& args);
    void CleanUp() override;
    void OnDestroy() override;
};
