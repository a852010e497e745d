// The variants each program file is built into, one per technique and view,
// the lines that choose them and their words; the reads view's heat scale.
// Platform-free: programs_gl.cpp builds them.
#pragma once

#include "common/shared_state.h"

#include <string>

// The variants each program file is built into: for each technique (the
// file as it stands, the designed program: offset parallax while
// "enableParallax" is 1; plain normal mapping; occlusion mapping) and each
// view of the surface (the lit picture, or one of the views D cycles), one
// program, chosen by defines the file tests.
enum ProgramVariant { VARIANT_DESIGNED, VARIANT_PLAIN, VARIANT_OCCLUSION, TECHNIQUE_VARIANTS };
const int VARIANT_COUNT = TECHNIQUE_VARIANTS * VIEW_COUNT;
// The variant of a technique (VARIANT_DESIGNED, _PLAIN or _OCCLUSION) in a view.
int programVariant(int technique, int view);
// The lines put in after each stage's "#version" line ("" for the designed
// lit program): "#define TECHNIQUE_PLAIN", "#define VIEW_HEIGHT" and so on.
std::string variantLines(int variant);
// Words for the variant in messages ("parallax occlusion mapping, height view").
std::string variantName(int variant);

// The display's words for a view ("Height-map reads per pixel"); "" for the lit one.
const char* viewName(int view);

// A colour of the heat scale of the reads view, t from 0 to 1 (clamped):
// dark blue, blue, green, yellow, red. The programs use the same stops.
void heatColour(float t, float rgb[3]);

// The value of "const float NAME = VALUE;" in a program's text, or fallback.
float programConstant(const std::string& text, const char* name, float fallback);
