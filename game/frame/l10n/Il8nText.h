#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/l10n/AbsIl8nBase.h"
#include "game/frame/l10n/Il8nLabel.h"

// Keeps the label on its own object translated: the source text and arguments are looked up once, and every
// language change redraws from those ids (a text the table lacks keeps its source form).
class Il8nText : public AbsIl8nBase {
public:
    using AbsIl8nBase::OnIl8nChange;

    // The plain label and the rich-text label on this object.
    void GetElement() override;
    void RealInit(const std::string& main, const std::vector<std::string>& formats) override;
    // Redraws in the manager's current language.
    void OnIl8nChange(Il8nCountry country) override;

    engine::Ref<Il8nLabel> tmp;
    engine::Ref<Il8nLabel> text;
    std::string selfMain;
    std::vector<std::string> paramsFormats;
    int mainID = -1;
    std::vector<int> formatsID;
};
