#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// The ears of the scene: 3D sources are heard from this object's position and facing. When several are
// enabled the first enabled one hears; with none the listener stands at the origin facing +z.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;

    static AudioListener* Current();

private:
    friend struct AudioUpdate;
    // Sends the current listener's pose (and its velocity over `seconds`) to the device.
    static void UpdateDevice(float seconds);

    Vector3 lastPosition_;
    bool hasLastPosition_ = false;
};

}  // namespace engine
