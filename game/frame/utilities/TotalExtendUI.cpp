/*
 * Implements the helpers for canvas groups, text labels and vehicle paint. Both SetIl8NText
 * overloads hand their label to one binding routine, which makes sure a bridge component exists
 * before it adds and initialises the translating component. The remaining methods set properties
 * directly on the object they are given or forward to the engine's text tween.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/frame/l10n/EngineTextLabel.h"
#include "game/frame/l10n/Il8nText.h"
#include "game/frame/utilities/TotalExtend.h"

namespace {

// The binder finds its label through the label interface, so the label gets its bridge first (once).
Il8nText* BindIl8nText(engine::TextGraphic& label, std::string main, const std::vector<std::string>& formats) {
    engine::GameObject& object = *label.gameObject();
    const auto bridges = object.GetComponents<EngineTextLabel>();
    // Bridges are matched by the label they point to, not merely by being present, so a second
    // label on the same object still gets its own.
    if (std::none_of(bridges.begin(), bridges.end(), [&](EngineTextLabel* b) { return b->label == &label; })) {
        object.AddComponent<EngineTextLabel>()->label = label;
    }
    // The fallback is taken from the label before the binder is added and initialised, so it is
    // the text shown at the time of the call.
    if (main.empty()) main = label.text;
    // A new binder is added on every call, even if the object already has one.
    Il8nText* binder = object.AddComponent<Il8nText>();
    binder->Init(main, formats);
    return binder;
}

}  // namespace

void TotalExtend::SetEnable(engine::CanvasGroup& canvasGroup, bool enable) {
    canvasGroup.alpha = enable ? 1.0f : 0.0f;
    // Alpha alone would leave an invisible group still catching touches, so raycasts and
    // interaction are switched along with it.
    canvasGroup.blocksRaycasts = enable;
    canvasGroup.interactable = enable;
}

engine::Tweener TotalExtend::DOText(engine::RichText& target, std::optional<std::string> endValue, float duration,
                                    bool richTextEnabled, engine::ScrambleMode scrambleMode,
                                    std::string scrambleChars) {
    if (!endValue) {
        engine::Log::Warning("DOText: no end value was given, so the empty text is used instead");
        // Puts an empty string into the optional, so dereferencing it below is valid.
        endValue.emplace();
    }
    return engine::DOText(target, std::move(*endValue), duration, richTextEnabled, scrambleMode,
                          std::move(scrambleChars));
}

void TotalExtend::SetAlignment(engine::RichText& tmp, HorizontalAlignment horizontal, VerticalAlignment vertical) {
    // The vertical values step by three and the horizontal ones by one, so each pair has its own
    // sum from 0 to 8: Center 1 + Middle 3 = 4. The cast relies on TextAnchor being numbered row
    // by row in that order.
    tmp.alignment = static_cast<engine::TextAnchor>(static_cast<int>(horizontal) + static_cast<int>(vertical));
}

Il8nText* TotalExtend::SetIl8NText(engine::Text& text, std::string main, const std::vector<std::string>& formats) {
    return BindIl8nText(text, std::move(main), formats);
}

Il8nText* TotalExtend::SetIl8NText(engine::RichText& tmp, std::string main, const std::vector<std::string>& formats) {
    return BindIl8nText(tmp, std::move(main), formats);
}

void TotalExtend::SetCarPaintDecal(engine::Material& material, const engine::Texture* texture, engine::Color color) {
    material.SetFloat("_DecalUsage", 1.0f);
    material.SetTexture("_DecalMap", texture);
    // The livery's values are copied at the time of the call, so a later change to them reaches
    // the decal only if this is called again.
    material.SetFloat("_DecalMetalic", material.GetFloat("_LiveryMetalic"));
    material.SetFloat("_DecalSmoothness", material.GetFloat("_LiverySmoothness"));
    material.SetColor("_DecalColor", color);
}
