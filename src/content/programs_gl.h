// The lighting programs: each program file built into one program per
// variant, with the uniform locations found when it was built, the variants
// built when first drawn, and a file built again for a reload. Needs a
// current rendering context.
#pragma once

#include "assets/shader.h"
#include "content/content.h"
#include "content/techniques.h"
#include "content/variants.h"

// Where each uniform the frame sets sits in one program; -1 when the program
// lacks it (the uniform calls then do nothing).
struct ProgramUniforms {
    int at[UNIFORM_COUNT];  // by UniformId (content/techniques.h)
};

// The uniforms' locations in a linked program.
ProgramUniforms findUniforms(unsigned int program);

// One program file and the programs built from it. Variants other than the
// start-up program are built from the kept text the first time they are drawn.
struct LightingProgram {
    ShaderFile source;  // the file as last loaded with success
    unsigned int variants[VARIANT_COUNT];
    ProgramUniforms uniforms[VARIANT_COUNT];
    bool failed[VARIANT_COUNT];  // its build failed: the start-up program draws instead
};

// The programs of the three light types (LIGHT_DIR, LIGHT_POINT, LIGHT_SPOT).
extern LightingProgram lightingPrograms[CONTENT_PROGRAM_COUNT];

// Start-up: loads the start-up program of a program file into its light
// type's slot and dirLightShader, pointLightShader or spotLightShader; throws
// std::runtime_error with the file's start-up message and log on failure.
void loadStartupProgram(int file);
// The program to draw a light type's variant with, built on first use; the
// start-up program when that variant cannot be built. uniforms receives its
// uniform locations.
unsigned int lightingProgramFor(int lightType, int variant, const ProgramUniforms*& uniforms);

// Deletes every program of every file; safe to repeat.
void deleteLightingPrograms();

// Reads and builds a program file again: the start-up program and every
// variant built so far. All or nothing: on any failure the programs in use
// stay and the panel says why. read tells whether the file, and the shared
// file it includes, were read whole; sharedName receives the shared file the
// file as read names ("" for none, or when it could not be told).
bool reloadProgram(int file, bool& read, std::string& sharedName);

// The most height-map reads a pixel of the light type's occlusion program
// can take: its constant MAX_HEIGHT_READS, rounded (64 when neither the file
// as last loaded nor its shared file has one). The reads view's legend spans 0 to this.
int heightReadsMost(int lightType);
