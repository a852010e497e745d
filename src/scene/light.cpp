// The light's position for its type, and cone cosines.
#include "scene/light.h"

#include "common/shared_state.h"

#include <cmath>

namespace {
const float PI = 3.14159265f;
}

float coneCosine(float degrees)
{
    const float radians = degrees * (PI / 180.0f);
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

void updateLightPosition()
{
    if (lightType == LIGHT_DIR) {
        // A directional light shining from +z.
        lightPos[0] = 0.0f;
        lightPos[1] = 0.0f;
        lightPos[2] = 1.0f;
        lightPos[3] = 0.0f;
    } else {
        // Point and spot lights sit at the eye (w = 1).
        for (int i = 0; i < 4; ++i)
            lightPos[i] = cameraPos[i];
    }
}
