// The cube on the GPU: its static vertex buffer and its draw call.
#pragma once

// Computes the face tangents into cubeVertices and uploads the 24 vertices
// into a new static buffer, kept in cubeVertexBuffer. Needs a current context.
void initCube();

// Draws the cube with the currently bound program: height map on unit 2,
// normal map on unit 1, colour map (or the white null texture while
// disableColorMapTexture is set) on unit 0; position, texture coordinate set 0,
// normal, and the tangent as texture coordinate set 1. Leaves units 0 to 2
// unbound with GL_TEXTURE_2D disabled, unit 0 active and client-active, no
// array buffer bound and every vertex array disabled.
// Faces whose footprints stretch too far (LONG_FOOTPRINT) are filtered
// trilinear for that draw, and with heightMapTrilinear the height map is on
// every face; the textures' anisotropy is as loaded again afterwards.
void drawCube(bool heightMapTrilinear = false);
