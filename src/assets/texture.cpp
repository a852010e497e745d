#include "assets/texture.h"

#include "assets/dib_image.h"
#include "gl/opengl.h"
#include "shell/shared_state.h"
#include "shell/startup_steps.h"

#include <vector>

namespace {
// Generates a texture name, binds it and sets its filters and repeat wrapping.
GLuint createBoundTexture(GLint magFilter, GLint minFilter)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}
} // namespace

unsigned int loadTexture(const char* filename)
{
    DibImage image;
    if (!image.load(filename))
        return 0;
    startupStepDone("picture decode", filename);
    // OpenGL takes the first row as t = 0: bottom row first keeps the picture upright.
    image.flipVertical();

    const GLuint texture = createBoundTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    // Switched on before the upload, so the driver builds the whole chain from level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    if (maxAnisotropy > 1)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, image.bits);
    glBindTexture(GL_TEXTURE_2D, 0);
    startupStepDone("upload and mipmaps", filename);
    return texture;
}

unsigned int createNullTexture()
{
    const std::vector<unsigned char> white(16, 255);
    const GLuint texture = createBoundTexture(GL_NEAREST, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_BGRA, GL_UNSIGNED_BYTE, white.data());
    return texture;
}
