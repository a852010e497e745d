// The scene's 2D textures. All need a current rendering context.
#pragma once

#include <string>

class DibImage;
class PictureLoader;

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

// The one way from a picture file to a texture: waits for pictures to have
// decoded path and makes its texture (createTexture). Returns 0 when the
// file could not be read or decoded or the driver cannot take it; problem
// then says why. unread tells whether the file's bytes could not be read at
// all (a whole read is not read again until it changes), decoded whether
// it decoded.
unsigned int textureFromPicture(PictureLoader& pictures, const std::string& path, std::string& problem, bool& unread,
                                bool& decoded);

// Generates a texture name, binds it to GL_TEXTURE_2D and sets its filters
// and its wrapping (GL_REPEAT unless given).
unsigned int createBoundTexture(int magFilter, int minFilter, int wrap = 0x2901 /* GL_REPEAT */);

// Deletes the texture, if any, and sets the name to 0; safe to repeat.
void deleteTexture(unsigned int& texture);

// A sampler object that filters as every picture's texture is filtered, but
// without anisotropy; 0 where the driver has no sampler objects.
unsigned int createPictureSampler();

// Deletes the sampler, if any, and sets the name to 0; safe to repeat.
void deleteSampler(unsigned int& sampler);

// A 2 x 2 opaque white texture, nearest-filtered and repeating.
unsigned int createNullTexture();
