// Light constants and values computed from them. Platform-free.
#pragma once

const float LIGHT_RADIUS = 10.0f;    // reach of the point and spot lights
const float SPOT_INNER_CONE = 10.0f; // degrees: full light inside
const float SPOT_OUTER_CONE = 15.0f; // degrees: no light outside; also light 0's cutoff

// Cosine of an angle in degrees: the angle is held as single-precision
// radians, its cosine taken in double precision and rounded to single.
float coneCosine(float degrees);

// Keeps lightPos in step with lightType and the camera.
void updateLightPosition();
