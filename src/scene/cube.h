// The cube of side 2 centred on the origin: six separate quads, each with its
// own normal, full-texture coordinates and one tangent with a handedness sign.
// Platform-free; the GL upload and drawing live in cube_gl.cpp.
#pragma once

// One interleaved vertex; the same layout is the vertex buffer's on the GPU.
struct Vertex {
    float pos[3];      // object-space position, byte offset 0
    float texCoord[2]; // (0, 0) is the texture's bottom-left corner, offset 12
    float normal[3];   // unit face normal, offset 20
    float tangent[4];  // unit tangent in xyz, handedness +1 or -1 in w, offset 32
};
static_assert(sizeof(Vertex) == 48, "Vertex must stay 12 tightly packed floats");

const int CUBE_VERTEX_COUNT = 24;
// Parallel texture deltas below this determinant get a fixed tangent frame.
const float TANGENT_DET_EPSILON = 1e-6f;

// Faces +Z, -Z, +Y, -Y, +X, -X, four counter-clockwise corners each.
// The tangents start as zero and are filled by calcCubeTangents.
extern Vertex cubeVertices[CUBE_VERTEX_COUNT];

// result = a x b.
void crossProduct(const float a[3], const float b[3], float result[3]);

// Tangent of the triangle A, B, C with the given texture coordinates, in
// single precision; tangent[3] is the handedness: -1 when
// (normal x tangent) . bitangent is negative, else +1.
void calcTangentVector(const float posA[3], const float posB[3], const float posC[3],
                       const float texCoordA[2], const float texCoordB[2], const float texCoordC[2],
                       const float normal[3], float tangent[4]);

// Writes one tangent per face into all four of its vertices, computed from
// corners 4f, 4f+1 and 4f+3 (the third corner, 4f+2, takes no part).
void calcCubeTangents(Vertex vertices[CUBE_VERTEX_COUNT]);
