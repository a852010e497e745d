#include "scene/cube_gl.h"

#include "gl/opengl.h"
#include "scene/cube.h"
#include "scene/materials_gl.h"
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

void drawCube()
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

    glDrawArrays(GL_QUADS, 0, CUBE_VERTEX_COUNT);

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
