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

const int CUBE_FACE_COUNT = CUBE_VERTEX_COUNT / 4;

// Each face's frame in object space, as the occlusion programs take it: four
// floats a face, one uniform array each. Heights are in texture units, so
// that they compare with the relief's scale and bias.
struct CubeFaceFrames {
    float height[CUBE_FACE_COUNT][4];   // height over the face's plane at p: dot(p, xyz) + w
    float tangent[CUBE_FACE_COUNT][4];  // the tangent and handedness its vertices carry
    float coordS[CUBE_FACE_COUNT][4];   // texture coordinate s at p on the plane: dot(p, xyz) + w
    float coordT[CUBE_FACE_COUNT][4];   // t likewise
};

// The frames of the faces of vertices (after calcCubeTangents), from corners
// 4f, 4f+1 and 4f+3 of each face: the plane through them, the affine map
// that gives their texture coordinates, and the texture's scale across the
// face (texture units per object unit) for the heights.
void calcCubeFaceFrames(const Vertex vertices[CUBE_VERTEX_COUNT], CubeFaceFrames& frames);

// The frames of cubeVertices, filled by initCube.
extern CubeFaceFrames cubeFaceFrames;
