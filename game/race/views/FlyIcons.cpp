/*
 * Spawns eight image copies at the source's position and gives each a scatter move of 0.2 s, then
 * a curved flight to the target, after which the copy is destroyed, fading first if asked. The
 * tweens outlive Launch, and a landing icon that fades adds one more to the caller's list, so that
 * list must stay alive until they end or are killed.
 */
#include "game/race/views/FlyIcons.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"

namespace {

// Both ends are included, which is why the scatter calls pass scatter - 1 as the upper one.
int Draw(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

}  // namespace

void FlyIcons::Launch(std::mt19937& random, std::vector<engine::TweenHandle>& tweens) const {
    if (!source || !parent) return;
    const engine::Vector3 up{0, 1, 0}, right{1, 0, 0};
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* copy = engine::Instantiate(*source->gameObject(), parent);
        if (!name.empty()) copy->name = fmt::format(fmt::runtime(name), i);
        copy->SetActive(true);
        auto* image = copy->GetComponent<engine::Image>();
        engine::Transform& transform = *copy->transform();
        transform.SetPosition(source->transform()->position());
        const engine::Vector3 spawn = transform.position();
        if (fadeIn) {
            image->color = {1, 1, 1, 0};
            tweens.push_back(engine::DOFade(*image, 1, 0.2f));
        } else {
            image->color = engine::Color::white();
        }
        const engine::Vector3 scatterPoint =
            spawn + up * static_cast<float>(Draw(random, -scatter, scatter - 1)) +
            right * static_cast<float>(Draw(random, -scatter, scatter - 1));
        tweens.push_back(engine::DOMove(transform, scatterPoint, 0.2f));
        const engine::Vector3 from = bendFromScatter ? scatterPoint : spawn;
        // Drawing -20 to 20 and dividing by 10 shifts the bend by at most 2 units per axis, so the
        // paths differ slightly.
        const engine::Vector3 middle = (from + bend) * 0.5f + up * (Draw(random, -20, 20) / 10.0f) +
                                       right * (Draw(random, -20, 20) / 10.0f);
        // The landing callbacks test this reference, as a copy can be destroyed along with its
        // parent in mid-flight.
        engine::Ref<engine::GameObject> icon(copy);
        const bool fade = fadeOut;
        auto* list = &tweens;
        // Icon 0 waits out the 0.2 s scatter move; icon 7 waits 0.55 s and lands at 0.95 s.
        tweens.push_back(engine::DOPath(transform, {scatterPoint, middle, target}, 0.4f, engine::PathType::CatmullRom, 10)
                             .SetDelay(0.2f + 0.05f * i)
                             .SetEase(engine::Ease::InOutSine)
                             .SetAutoKill(true)
                             .OnComplete([icon, fade, list] {
                                 if (!icon) return;
                                 if (!fade) {
                                     engine::Object::Destroy(icon.get());
                                     return;
                                 }
                                 auto* graphic = icon->GetComponent<engine::Image>();
                                 list->push_back(engine::DOFade(*graphic, 0, 0.2f).OnComplete([icon] {
                                     if (icon) engine::Object::Destroy(icon.get());
                                 }));
                             }));
    }
}
