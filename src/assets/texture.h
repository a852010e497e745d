// The scene's 2D textures. All need a current rendering context.
#pragma once

#include <string>

class DibImage;

// Reads an image file into a mipmapped, repeating, trilinear texture with the
// driver's maximum anisotropy, upright: (0, 0) is the picture's bottom-left
// corner. Returns 0, with no texture made, when the file cannot be read or
// the driver cannot take the picture; problem, when given, then says why.
unsigned int loadTexture(const char* filename, std::string* problem = nullptr);

// The same texture from a picture already read from filename (named only for
// the start-up steps); turns the image upside down. Returns 0, with no
// texture left behind, for a picture larger than the driver's largest
// texture or one whose upload the driver refused (problem says which).
unsigned int createTexture(DibImage& image, const char* filename, std::string* problem = nullptr);

// Generates a texture name, binds it to GL_TEXTURE_2D and sets its filters
// and its wrapping (GL_REPEAT unless given).
unsigned int createBoundTexture(int magFilter, int minFilter, int wrap = 0x2901 /* GL_REPEAT */);

// Deletes the texture, if any, and sets the name to 0; safe to repeat.
void deleteTexture(unsigned int& texture);

// A 2 x 2 opaque white texture, nearest-filtered and repeating.
unsigned int createNullTexture();
