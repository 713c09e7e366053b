#pragma once

#include <any>

#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}
class ViewCode;

// The moves the result and boss screens share on their way out of a finished level.
namespace ViewScreens {

// The seed of the screens' scattering icons: the millisecond part of the local time.
unsigned ScatterSeed();

// The build switch that turns the paid parts off; off while no frame runs.
bool IsClosePay();

// Whether the screen's template is in the catalogue. Screens a later build adds are missing until then, and
// the flow goes round them instead of stopping.
bool HasScreen(const ViewCode& viewCode);

// Opens a reward screen over this one, which shows again when it closes; false (logged) without its template.
bool OpenRewardScreen(const ViewCode& viewCode, std::any data);

// The Loading screen, and once it covers the scene the level goes and the next one loads.
void LoadNextLevel(bool isCloseLast);

// Between two levels: the vehicle offer when the selected vehicle has all its stars and neither offer vehicle
// is owned, else the upgrade screens. False, with nothing opened, while those screens are not built.
bool OpenUpgradeOrOffer();

// The boss screens' moving title: from the start marker to the end marker in 10 s, over and over, for as long
// as the title lives.
engine::TweenHandle PlayTitleAnim(engine::RectTransform* title, engine::RectTransform* from, engine::RectTransform* to);

}  // namespace ViewScreens
