// The scene's 2D textures. Both need a current rendering context.
#pragma once

// Reads an image file into a mipmapped, repeating, trilinear texture with the
// driver's maximum anisotropy, upright: (0, 0) is the picture's bottom-left
// corner. Returns 0, with no texture made, when the file cannot be read.
unsigned int loadTexture(const char* filename);

// A 2 x 2 opaque white texture, nearest-filtered and repeating.
unsigned int createNullTexture();
