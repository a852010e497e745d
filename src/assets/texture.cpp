// Textures made from pictures, the null texture, and their deletion.
#include "assets/texture.h"

#include "assets/content_checks.h"
#include "assets/dib_image.h"
#include "assets/picture_loader.h"
#include "assets/pixels.h"
#include "gl/opengl.h"
#include "common/shared_state.h"
#include "common/startup_steps.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace {
// Every picture is filtered this way (trilinear, repeated), plus anisotropy.
const GLint PICTURE_MAG_FILTER = GL_LINEAR;
// This filter reads mipmaps, so a picture's texture must have its full chain down to 1 x 1; with
// levels missing OpenGL treats it as incomplete.
const GLint PICTURE_MIN_FILTER = GL_LINEAR_MIPMAP_LINEAR;
const GLint PICTURE_WRAP = GL_REPEAT;
} // namespace

// Leaves the new texture bound to GL_TEXTURE_2D, because the callers upload into the bound texture
// next.
unsigned int createBoundTexture(int magFilter, int minFilter, int wrap)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

namespace {

void uploadLevel(int level, int width, int height, const unsigned char* pixels)
{
    // Pixels are four bytes each, blue first, with no gap between rows; a row's length is thus a
    // multiple of 4, as OpenGL's default unpack alignment expects.
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

// The whole chain down to 1 x 1, each level halved from the one before. The
// driver's own generation would give the same bytes, but its first use costs
// a software renderer a shader compile (about a tenth of a second).
void uploadMipmaps(const DibImage& image)
{
    int width = image.width;
    int height = image.height;
    uploadLevel(0, width, height, image.bits);
    std::vector<unsigned char> level;
    std::vector<unsigned char> next;
    const unsigned char* pixels = image.bits;
    for (int index = 1; width > 1 || height > 1; ++index) {
        // A side that has reached 1 stays there while the other goes on halving: 8 x 2 gives 4 x
        // 1, 2 x 1 and 1 x 1.
        const int nextWidth = width > 1 ? width / 2 : 1;
        const int nextHeight = height > 1 ? height / 2 : 1;
        // The cast comes first so that the product is computed in size_t, not int.
        next.resize(static_cast<std::size_t>(nextWidth) * nextHeight * 4);
        halvePixels(next.data(), pixels, width, height);
        // Two buffers alternate because a level is read while the next is written. pixels has to
        // be taken again after the swap, since the buffer it pointed into is now the one to be
        // overwritten.
        level.swap(next);
        pixels = level.data();
        width = nextWidth;
        height = nextHeight;
        uploadLevel(index, width, height, pixels);
    }
}
} // namespace

unsigned int loadTexture(const char* filename, std::string* problem)
{
    DibImage image;
    if (!image.load(filename, problem))
        return 0;
    startupStepDone("picture decode", filename);
    return createTexture(image, filename, problem);
}

// Returns 0 on failure and explains it in problem unless that is null. The flip below alters the
// caller's image in place, so a second texture made from the same image would come out upside
// down.
unsigned int createTexture(DibImage& image, const char* filename, std::string* problem)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const std::string tooLarge = textureSizeProblem(image.width, image.height, maxSize);
    if (!tooLarge.empty()) {
        if (problem)
            *problem = tooLarge;
        return 0;
    }
    // Errors left by earlier calls are not this upload's.
    while (glGetError() != GL_NO_ERROR) {
    }

    // OpenGL takes the first row as t = 0: bottom row first keeps the picture upright.
    image.flipVertical();

    const GLuint texture = createBoundTexture(PICTURE_MAG_FILTER, PICTURE_MIN_FILTER, PICTURE_WRAP);
    // An error raised by this call would be picked up by the glGetError below and reported as a
    // refused upload, so it is made only when there is anisotropy to ask for.
    if (maxAnisotropy > 1)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
    // Powers of two halve without remainder at every step. A 300 x 200 picture would reach the odd
    // width 75, so its chain is left to the driver.
    if (isPowerOfTwo(image.width) && isPowerOfTwo(image.height)) {
        uploadMipmaps(image);
    } else {
        // Switched on before the upload, so the driver builds the whole chain from level 0.
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        uploadLevel(0, image.width, image.height, image.bits);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The error flags were emptied above, so this one covers the creation, the parameters and
    // every level uploaded.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        unsigned int made = texture;
        deleteTexture(made);
        if (problem) {
            char text[64];
            // At least four hex digits are printed: error 1285 (out of memory) reads 0x0505.
            std::snprintf(text, sizeof text, "was refused by the driver (GL error 0x%04X)", error);
            *problem = text;
        }
        return 0;
    }
    startupStepDone("upload and mipmaps", filename);
    return texture;
}

unsigned int textureFromPicture(PictureLoader& pictures, const std::string& path, std::string& problem, bool& unread,
                                bool& decoded)
{
    // Holds until take writes its own answer through the pointer.
    unread = true;
    DibImage* image = pictures.take(path.c_str(), &problem, &unread);
    startupStepDone("picture decode (wait)", path.c_str());
    // Tells two failures apart: a result of 0 with decoded true means the picture was there but
    // createTexture turned it down.
    decoded = image != nullptr;
    return image ? createTexture(*image, path.c_str(), &problem) : 0;
}

void deleteTexture(unsigned int& texture)
{
    // Zeroing the caller's name makes a second call do nothing.
    if (texture) {
        GLuint name = texture;
        glDeleteTextures(1, &name);
        texture = 0;
    }
}

unsigned int createPictureSampler()
{
    // Callers get 0 when sampler objects are not available, and deleteSampler then makes no OpenGL
    // call for it.
    if (!haveSamplerObjects())
        return 0;
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    // A sampler bound to a texture unit overrides the texture's own filters and wrapping, so these
    // repeat what createTexture sets.
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, PICTURE_MAG_FILTER);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, PICTURE_MIN_FILTER);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, PICTURE_WRAP);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, PICTURE_WRAP);
    return sampler;
}

void deleteSampler(unsigned int& sampler)
{
    if (sampler) {
        const GLuint name = sampler;
        glDeleteSamplers(1, &name);
        sampler = 0;
    }
}

unsigned int createNullTexture()
{
    // 2 x 2 pixels of 4 bytes make 16; all at 255 they are opaque white.
    const std::vector<unsigned char> white(16, 255);
    // GL_NEAREST uses no mipmaps, so the single level makes the texture complete. It is still
    // bound on return, unlike one from createTexture.
    const GLuint texture = createBoundTexture(GL_NEAREST, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_BGRA, GL_UNSIGNED_BYTE, white.data());
    return texture;
}
