// The variants each program file is built into, one per technique and view,
// the lines that choose them and their words; the reads view's heat scale.
// Platform-free: programs_gl.cpp builds them.
#pragma once

#include "common/shared_state.h"

#include <string>

// A variant is one program built from a program file: for each technique
// (TECHNIQUE_OFFSET, the file as it stands, offset parallax while
// "enableParallax" is 1; TECHNIQUE_PLAIN; TECHNIQUE_OCCLUSION) and each view
// of the surface (the lit picture, or one of the views D cycles), chosen by
// defines the file tests.
const int VARIANT_COUNT = TECHNIQUE_COUNT * VIEW_COUNT;
// The variant of a technique in a view.
constexpr int programVariant(int technique, int view)
{
    return technique + TECHNIQUE_COUNT * view;
}
// The start-up program: the file as it stands, lit.
const int STARTUP_VARIANT = programVariant(TECHNIQUE_OFFSET, VIEW_LIT);
// The lines put in after each stage's "#version" line ("" for the start-up
// program): "#define TECHNIQUE_PLAIN", "#define VIEW_HEIGHT" and so on.
std::string variantLines(int variant);
// Words for the variant in messages ("parallax occlusion mapping, height view").
std::string variantName(int variant);

// The display's words for a view ("Height-map reads per pixel"); "" for the lit one.
const char* viewName(int view);

// A colour of the heat scale of the reads view, t from 0 to 1 (clamped):
// dark blue, blue, green, yellow, red, mixed linearly between. This is the
// legend's; a program cannot share it, so each program file's heat() keeps
// a copy with the same five stops (native test HeatScale compares them).
void heatColour(float t, float rgb[3]);

// The value of "const float NAME = VALUE;" in a program's text, or fallback.
float programConstant(const std::string& text, const char* name, float fallback);
