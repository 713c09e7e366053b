#pragma once

#include <string>

namespace engine {

// A call a clip makes at a time of its own: the method `functionName` of the components on the animated
// object, with whichever of the parameters the method takes (see ComponentMethods).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

}  // namespace engine
