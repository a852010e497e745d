// Start-up, teardown and the frame of the demo scene.
#pragma once

#include "scene/light.h"  // updateLightPosition, which callers of the frame use

// Creates the rendering context, insists on OpenGL 2.0 and starts the scene;
// on failure shows the one error box and returns false.
bool initApplication();
// Creates every scene resource in order; throws std::runtime_error on the first failure.
void initScene();
// Releases every scene resource that exists; safe when repeated or after a partial start-up.
void cleanupScene();
// Draws one frame into the back buffer.
void renderFrame();
// The colour the frame is cleared to, the sky behind the cube (a bench draws
// against another to measure how much of each pixel the cube covers).
extern float clearColour[4];
