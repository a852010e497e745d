// The techniques' table: defines, words, uniforms and draws.
#include "content/techniques.h"

namespace {
const unsigned int ALL_LIGHTS = (1u << LIGHT_DIR) | (1u << LIGHT_POINT) | (1u << LIGHT_SPOT);
const unsigned int PLACED_LIGHTS = (1u << LIGHT_POINT) | (1u << LIGHT_SPOT);

// One draw with the technique's own program over the whole depth range.
CubePass wholeDraw(int technique)
{
    return CubePass{technique, 0.0, 1.0, false, false, false, false};
}

// Occlusion mapping in two passes. The first draws the cube with each face's
// own relief and leaves out the pixels whose marches could come near a
// neighbour's relief; the second draws the carved solid there (on the cube
// drawn larger, for the relief that rises past its outline). The passes keep
// to two halves of the depth range, so the second's depth test passes only
// where the first drew nothing, and the second is drawn single-sampled:
// llvmpipe then leaves out the pixels that fail the test before their
// program runs (multisampled, it ran the program for every pixel). The
// first pass leaves out whole pixels, never part of one, so no pixel mixes
// the two; the second blends away the part of a pixel its line misses.
const Technique TECHNIQUES[TECHNIQUE_COUNT] = {
    {"", "parallax normal mapping", false, 1, {wholeDraw(TECHNIQUE_OFFSET)}},
    {"#define TECHNIQUE_PLAIN\n", "plain normal mapping", false, 1, {wholeDraw(TECHNIQUE_PLAIN)}},
    {"#define TECHNIQUE_OCCLUSION\n", "parallax occlusion mapping", true, 2,
     {CubePass{TECHNIQUE_OCCLUSION, 0.0, 0.5, false, false, false, false},
      CubePass{TECHNIQUE_OCCLUSION_EDGES, 0.5, 1.0, true, true, true, true}}},
    {"#define TECHNIQUE_OCCLUSION\n#define OCCLUSION_EDGES\n", "parallax occlusion mapping near the edges", true, 0,
     {}},
};
} // namespace

const UniformSpec UNIFORMS[UNIFORM_COUNT] = {
    {"colorMap", ALL_LIGHTS},
    {"normalMap", ALL_LIGHTS},
    {"heightMap", ALL_LIGHTS},
    {"cosInnerCone", 1u << LIGHT_SPOT},
    {"cosOuterCone", 1u << LIGHT_SPOT},
    {"lightRadius", PLACED_LIGHTS},
    {"scale", ALL_LIGHTS},
    {"bias", ALL_LIGHTS},
    {"enableParallax", ALL_LIGHTS},
    {"faceHeight", 0},
    {"faceTangent", 0},
    {"faceCoordS", 0},
    {"faceCoordT", 0},
    {"colorMapByLevel", 0},
    {"normalMapByLevel", 0},
};

const Technique& techniqueOf(int technique)
{
    return TECHNIQUES[technique >= 0 && technique < TECHNIQUE_COUNT ? technique : TECHNIQUE_OFFSET];
}
