// The scene's 2D textures. All need a current rendering context.
#pragma once

class DibImage;

// Reads an image file into a mipmapped, repeating, trilinear texture with the
// driver's maximum anisotropy, upright: (0, 0) is the picture's bottom-left
// corner. Returns 0, with no texture made, when the file cannot be read.
unsigned int loadTexture(const char* filename);

// The same texture from a picture already read from filename (named only for
// the start-up steps); turns the image upside down.
unsigned int createTexture(DibImage& image, const char* filename);

// A 2 x 2 opaque white texture, nearest-filtered and repeating.
unsigned int createNullTexture();
