// What each lighting technique needs from the frame, in one table: the
// defines that build its programs, its words, the uniforms its programs get
// and the draws of the cube it makes. Adding a uniform or a pass is an edit
// here (and the GLSL); programs_gl.cpp finds the uniforms and scene.cpp
// draws by the table. Platform-free.
#pragma once

#include "common/shared_state.h"

// The uniforms the frame sets, in the order it sends them.
enum UniformId {
    UNIFORM_COLOR_MAP,
    UNIFORM_NORMAL_MAP,
    UNIFORM_HEIGHT_MAP,
    UNIFORM_COS_INNER_CONE,
    UNIFORM_COS_OUTER_CONE,
    UNIFORM_LIGHT_RADIUS,
    UNIFORM_SCALE,
    UNIFORM_BIAS,
    UNIFORM_ENABLE_PARALLAX,
    // The cube's face frames, arrays of six vec4 (the carved solid's pass).
    UNIFORM_FACE_HEIGHT,
    UNIFORM_FACE_TANGENT,
    UNIFORM_FACE_COORD_S,
    UNIFORM_FACE_COORD_T,
    // The colour and normal maps again, on units read without anisotropy.
    UNIFORM_COLOR_MAP_BY_LEVEL,
    UNIFORM_NORMAL_MAP_BY_LEVEL,
    UNIFORM_COUNT
};

// A uniform's name in the programs, and the light types whose start-up
// program must have it (a reload that drops it is warned of); 0 for those the
// frame sends only where a program has them.
struct UniformSpec {
    const char* name;
    unsigned int neededBy;  // bit (1 << light type)
};
extern const UniformSpec UNIFORMS[UNIFORM_COUNT];

// One draw of the cube: the technique whose program it uses (its defines),
// the part of the depth range it keeps to, and what it needs besides the
// uniforms every draw gets.
struct CubePass {
    int programTechnique;
    double depthNear, depthFar;
    bool blended;          // alpha blended: the pixel keeps what lies behind as alpha says
    bool singleSampled;    // drawn with multisampling off
    bool faceFrames;       // gets the cube's face frames
    bool picturesByLevel;  // gets the colour and normal maps again without anisotropy
};

// A technique: the lines put in after a program's "#version" line, its words
// in messages, whether its draws filter the height map without anisotropy,
// and its draws in order (a technique drawn by another's passes has none).
struct Technique {
    const char* defines;
    const char* name;
    bool heightMapTrilinear;
    int passCount;
    CubePass passes[2];
};

// The technique TECHNIQUE_OFFSET to TECHNIQUE_OCCLUSION_EDGES.
const Technique& techniqueOf(int technique);
