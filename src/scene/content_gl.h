// The scene's lighting programs, each built from its file into one program per
// variant, with the uniform locations found when it was built; and the reload
// of the content files while the demo runs (F5, and the return to the window).
// Needs a current rendering context.
#pragma once

#include "assets/shader.h"
#include "scene/content.h"

// Where each uniform the frame sets sits in one program; -1 when the program
// lacks it (the uniform calls then do nothing).
struct ProgramUniforms {
    int colorMap;
    int normalMap;
    int heightMap;
    int scale;
    int bias;
    int enableParallax;
    int lightRadius;
    int cosInnerCone;
    int cosOuterCone;
    // The cube's face frames, arrays of six vec4 (occlusion mapping only).
    int faceHeight;
    int faceTangent;
    int faceCoordS;
    int faceCoordT;
    // The colour and normal maps again, on units read without anisotropy.
    int colorMapByLevel;
    int normalMapByLevel;
};

// The uniforms' locations in a linked program.
ProgramUniforms findUniforms(unsigned int program);

// One program file and the programs built from it. Variants other than the
// designed one are built from the kept text the first time they are drawn.
struct LightingProgram {
    ShaderFile source;  // the file as last loaded with success
    unsigned int variants[VARIANT_COUNT];
    ProgramUniforms uniforms[VARIANT_COUNT];
    bool failed[VARIANT_COUNT];  // its build failed: the designed program draws instead
};

// The programs of the three light types (LIGHT_DIR, LIGHT_POINT, LIGHT_SPOT).
extern LightingProgram lightingPrograms[CONTENT_PROGRAM_COUNT];

// Start-up: loads the designed program of a program file into its light
// type's slot and dirLightShader, pointLightShader or spotLightShader; throws
// std::runtime_error with the file's start-up message and log on failure.
void loadStartupProgram(int file);
// Start-up: notes how a file looks now, so that a later change shows.
void recordContentStamp(int file);

// The program to draw a light type's variant with, built on first use; the
// designed program when that variant cannot be built. uniforms receives its
// uniform locations.
unsigned int lightingProgramFor(int lightType, int variant, const ProgramUniforms*& uniforms);

// Deletes every program of every file; safe to repeat.
void deleteLightingPrograms();

// Asks for a reload before the next frame: of every file (F5), or of the
// files whose stamp changed (the window was activated again).
void requestContentReload(bool everything);
// Runs the reload that was asked for, if any.
void reloadRequestedContent();

// Seconds on a steady clock, for the panel's notice.
double contentClockSeconds();
