// How far the cube's texture footprints stretch in a view, and the anisotropy
// each face is filtered with. Platform-free; cube_gl.cpp applies the choice.
#pragma once

#include "common/shared_state.h"
#include "scene/cube.h"

// A face whose longest footprint is stretched beyond this many times its
// width is filtered trilinear (anisotropy 1). Mesa's llvmpipe does not hold
// its anisotropic filter to the texture's limit (2x costs what 16x does):
// past this length a frame cost it up to hundreds of times a normal one.
const float LONG_FOOTPRINT = 16.0f;

// The longest footprint on face (0 to 5, the order of cubeVertices) under
// modelview (column-major, as GL keeps it; rotation and translation only):
// the farthest corner's distance from the eye over the eye's distance from
// the face's plane, which is 1 / cos of the steepest angle a view ray meets
// the face at. 0 for a face turned away from the eye; very large for one
// seen edge-on.
float faceElongation(const float modelview[16], const Vertex vertices[CUBE_VERTEX_COUNT], int face);

// The limit in use: LONG_FOOTPRINT (tests/bench/sweep_bench measures others).
extern float longFootprint;

// The anisotropy of each face's textures in a view (1 on the faces stretched
// beyond longFootprint), and how many faces the eye sees with less than the
// driver's most.
struct CubeAnisotropy {
    int face[6];
    int boundedFaces;
};
CubeAnisotropy chooseCubeAnisotropy(const float modelview[16], const Vertex vertices[CUBE_VERTEX_COUNT],
                                    int maxAnisotropy);

// The faces the last draw filtered with less than the driver's most are
// counted in the shared state's boundedAnisotropyFaces, for the display.

// The mip level a height map of textureSize texels square is held at where a
// driver's programs cannot choose one per read: the level that a pixel's
// footprint takes across the nearest face the eye sees, at its centre (the
// finest any face needs there). radiansPerPixel is the angle one pixel
// spans; modelview as above. 0 when no face is seen.
float heightMapLevel(const float modelview[16], const Vertex vertices[CUBE_VERTEX_COUNT], float radiansPerPixel,
                     int textureSize);
