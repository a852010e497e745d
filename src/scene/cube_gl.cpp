// The cube's vertex buffer and its draw.
#include "scene/cube_gl.h"

#include "gl/opengl.h"
#include "scene/cube.h"
#include "content/materials_gl.h"
#include "scene/footprint.h"
#include "common/shared_state.h"

#include <cstddef>

namespace {
const GLsizei VERTEX_STRIDE = sizeof(Vertex);

// Array pointers into the bound buffer are byte offsets.
const void* bufferOffset(std::size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

void bindTexture(GLenum unit, GLuint texture)
{
    glActiveTexture(unit);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// The anisotropy of the texture bound to unit, when the driver filters anisotropically at all.
void setAnisotropy(GLenum unit, int anisotropy)
{
    glActiveTexture(unit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

// The textures of units 0 to 2 at the given anisotropy each (colour, normal,
// height). The white null texture in place of the colour map keeps its own.
void setTextureAnisotropy(const int anisotropy[3], int current[3])
{
    const GLenum units[3] = {GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2};
    for (int i = disableColorMapTexture ? 1 : 0; i < 3; ++i)
        if (anisotropy[i] != current[i]) {
            setAnisotropy(units[i], anisotropy[i]);
            current[i] = anisotropy[i];
        }
    glActiveTexture(GL_TEXTURE0);
}

// The 24 vertices as quads: in one call while every face is filtered as its
// textures were loaded, else face by face, each with its own anisotropy.
// Faces never overlap on screen (a convex cube, back faces culled), so the
// pixels do not depend on how the faces are split into calls.
void drawFaces(bool heightMapTrilinear)
{
    if (maxAnisotropy <= 1) {
        boundedAnisotropyFaces = 0;
        glDrawArrays(GL_QUADS, 0, CUBE_VERTEX_COUNT);
        return;
    }
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const CubeAnisotropy choice = chooseCubeAnisotropy(modelview, cubeVertices, maxAnisotropy);
    boundedAnisotropyFaces = choice.boundedFaces;
    int current[3] = {maxAnisotropy, maxAnisotropy, maxAnisotropy};
    if (choice.boundedFaces == 0) {
        const int loaded[3] = {maxAnisotropy, maxAnisotropy, heightMapTrilinear ? 1 : maxAnisotropy};
        setTextureAnisotropy(loaded, current);
        glDrawArrays(GL_QUADS, 0, CUBE_VERTEX_COUNT);
    } else {
        for (int face = 0; face < 6; ++face) {
            const int a = choice.face[face];
            const int wanted[3] = {a, a, heightMapTrilinear ? 1 : a};
            setTextureAnisotropy(wanted, current);
            glDrawArrays(GL_QUADS, 4 * face, 4);
        }
    }
    const int restored[3] = {maxAnisotropy, maxAnisotropy, maxAnisotropy};
    setTextureAnisotropy(restored, current);
}

void unbindTexture(GLenum unit)
{
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
} // namespace

void initCube()
{
    calcCubeTangents(cubeVertices);
    calcCubeFaceFrames(cubeVertices, cubeFaceFrames);

    glGenBuffers(1, &cubeVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, cubeVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof cubeVertices, cubeVertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void drawCube(bool heightMapTrilinear)
{
    unsigned int color = 0, normal = 0, height = 0;
    currentMaterialTextures(color, normal, height);
    bindTexture(GL_TEXTURE2, height);
    bindTexture(GL_TEXTURE1, normal);
    bindTexture(GL_TEXTURE0, disableColorMapTexture ? nullTexture : color);

    glBindBuffer(GL_ARRAY_BUFFER, cubeVertexBuffer);

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, VERTEX_STRIDE, bufferOffset(offsetof(Vertex, pos)));

    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, VERTEX_STRIDE, bufferOffset(offsetof(Vertex, texCoord)));

    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, VERTEX_STRIDE, bufferOffset(offsetof(Vertex, normal)));

    // The tangent and its handedness travel as texture coordinate set 1.
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(4, GL_FLOAT, VERTEX_STRIDE, bufferOffset(offsetof(Vertex, tangent)));

    drawFaces(heightMapTrilinear);

    glDisableClientState(GL_TEXTURE_COORD_ARRAY); // set 1, still client-active
    glDisableClientState(GL_NORMAL_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);

    glBindBuffer(GL_ARRAY_BUFFER, 0);

    unbindTexture(GL_TEXTURE2);
    unbindTexture(GL_TEXTURE1);
    unbindTexture(GL_TEXTURE0);
}
