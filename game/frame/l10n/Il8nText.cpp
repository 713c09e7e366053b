/*
 * RealInit resolves the source text and each argument to row ids once, then draws through
 * OnIl8nChange, which later language changes run again on the same ids. GetElement has to run
 * before that, since without a label nothing is drawn.
 */
#include "game/frame/l10n/Il8nText.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "game/frame/l10n/Il8nManager.h"

void Il8nText::GetElement() {
    tmp.reset();
    text.reset();
    for (engine::Component* component : gameObject()->components()) {
        auto* label = dynamic_cast<Il8nLabel*>(component);
        if (!label) continue;
        // The first label of each kind in component order is kept; later ones are ignored.
        engine::Ref<Il8nLabel>& slot = label->IsRichText() ? tmp : text;
        if (!slot) slot = label;
    }
}

void Il8nText::RealInit(const std::string& main, const std::vector<std::string>& formats) {
    selfMain = main;
    paramsFormats = formats;
    const Il8nManager* manager = Il8nManager::Instance();
    mainID = manager->GetID(main);
    formatsID.clear();
    for (const std::string& format : formats) formatsID.push_back(manager->GetID(format));
    OnIl8nChange(manager->currentCountry);
}

void Il8nText::OnIl8nChange(Il8nCountry) {
    const Il8nManager* manager = Il8nManager::Instance();
    // The translation overwrites the source text, which is harmless because mainID picks the row
    // from now on.
    selfMain = manager->GetCurrentString(mainID, selfMain);
    manager->GetCurrentString(&paramsFormats, formatsID);
    Il8nLabel* label = text ? text.get() : tmp.get();
    // Without arguments the text is shown as it is: braces in it are no placeholders.
    if (label) label->SetText(paramsFormats.empty() ? selfMain : Il8nManager::Format(selfMain, paramsFormats));
}
