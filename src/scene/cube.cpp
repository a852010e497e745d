// The cube's vertices and their tangents.
#include "scene/cube.h"

#include <cmath>

// Supplies the cube's geometry and derives from it what the lighting needs on each face. Every
// group of four vertices is one face, and a face's number is its group's place in the table.
// calcCubeTangents turns positions and texture coordinates into tangents, through
// calcTangentVector, and writes them back into the vertices. calcCubeFaceFrames then reads those
// vertices, tangents included, so it has to run second; before that it would copy the zeros below.
// Both measure a face from its first, second and fourth corners, so a new order of corners changes
// both results.
Vertex cubeVertices[CUBE_VERTEX_COUNT] = {
    // +Z
    {{-1.0f, -1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, -1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, 1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    // -Z
    {{1.0f, -1.0f, -1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, -1.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, 1.0f, -1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, 1.0f, -1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    // +Y
    {{-1.0f, 1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, 1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, 1.0f, -1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, 1.0f, -1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    // -Y
    {{-1.0f, -1.0f, -1.0f}, {0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, -1.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, -1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, -1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    // +X
    {{1.0f, -1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, -1.0f, -1.0f}, {1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, 1.0f, -1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{1.0f, 1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    // -X
    {{-1.0f, -1.0f, -1.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, -1.0f, 1.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {{-1.0f, 1.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
};

namespace {
// Scales v to unit length by the reciprocal of its length. A zero vector is
// left as it is, so a zero-length delta ends in the degenerate case rather
// than in NaNs.
void normalize(float* v, int n)
{
    float lengthSquared = 0.0f;
    for (int i = 0; i < n; ++i)
        lengthSquared += v[i] * v[i];
    if (lengthSquared == 0.0f)
        return;
    const float invLength = 1.0f / std::sqrt(lengthSquared);
    for (int i = 0; i < n; ++i)
        v[i] *= invLength;
}
} // namespace

void crossProduct(const float a[3], const float b[3], float result[3])
{
    // All three components are computed before any is stored, so result may be the same array as a
    // or b.
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    result[0] = x;
    result[1] = y;
    result[2] = z;
}

// Solves edge = du * T + dv * B for the two edges leaving A, by inverting the 2x2 matrix of
// texture deltas. The normal only decides the sign in tangent[3]; the tangent is not made
// perpendicular to it.
void calcTangentVector(const float posA[3], const float posB[3], const float posC[3],
                       const float texCoordA[2], const float texCoordB[2], const float texCoordC[2],
                       const float normal[3], float tangent[4])
{
    float edge1[3] = {posB[0] - posA[0], posB[1] - posA[1], posB[2] - posA[2]};
    float edge2[3] = {posC[0] - posA[0], posC[1] - posA[1], posC[2] - posA[2]};
    // Edges and deltas lose their lengths separately. The directions survive this on the cube
    // because both edges of a face are 2 long and both deltas 1 long.
    normalize(edge1, 3);
    normalize(edge2, 3);

    float delta1[2] = {texCoordB[0] - texCoordA[0], texCoordB[1] - texCoordA[1]};
    float delta2[2] = {texCoordC[0] - texCoordA[0], texCoordC[1] - texCoordA[1]};
    normalize(delta1, 2);
    normalize(delta2, 2);
    const float du1 = delta1[0], dv1 = delta1[1];
    const float du2 = delta2[0], dv2 = delta2[1];

    float t[3];
    float b[3];
    // With unit deltas this is the sine of the angle between them, so the epsilon tests how
    // parallel they are, not how large the texture area is. The cube's deltas (1, 0) and (0, 1)
    // give 1; a delta left at zero gives 0.
    const float det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < TANGENT_DET_EPSILON) {
        // The texture does not span the face: fall back to the texture axes.
        t[0] = 1.0f;
        t[1] = 0.0f;
        t[2] = 0.0f;
        b[0] = 0.0f;
        b[1] = 1.0f;
        b[2] = 0.0f;
    } else {
        const float r = 1.0f / det;
        for (int i = 0; i < 3; ++i) {
            // On +Z the unit edges are (1, 0, 0) and (0, 1, 0) and r is 1, so t = (1, 0, 0) and b
            // = (0, 1, 0).
            t[i] = r * (dv2 * edge1[i] - dv1 * edge2[i]);
            b[i] = r * (du1 * edge2[i] - du2 * edge1[i]);
        }
        normalize(t, 3);
        normalize(b, 3);
    }

    // Mirrored texture mappings show up as a bitangent opposite normal x tangent.
    float c[3];
    crossProduct(normal, t, c);
    // On +Z, c = (0, 0, 1) x (1, 0, 0) = (0, 1, 0), which agrees with b and gives +1. A product of
    // exactly 0 also counts as +1, so the sign is never 0.
    const float handedness = (c[0] * b[0] + c[1] * b[1] + c[2] * b[2]) < 0.0f ? -1.0f : 1.0f;

    tangent[0] = t[0];
    tangent[1] = t[1];
    tangent[2] = t[2];
    tangent[3] = handedness;
}

void calcCubeTangents(Vertex vertices[CUBE_VERTEX_COUNT])
{
    for (int face = 0; face < CUBE_VERTEX_COUNT / 4; ++face) {
        Vertex* v = &vertices[4 * face];
        float tangent[4];
        // From corner 0, corner 1 lies along s and corner 3 along t, so each edge follows one
        // texture axis. Corner 2 would give the diagonal delta (1, 1).
        calcTangentVector(v[0].pos, v[1].pos, v[3].pos, v[0].texCoord, v[1].texCoord, v[3].texCoord,
                          v[0].normal, tangent);
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i < 4; ++i)
                v[corner].tangent[i] = tangent[i];
    }
}

CubeFaceFrames cubeFaceFrames = {};

namespace {
float dot3(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The affine map dot(p, xyz) + w that is valueA at posA and grows by delta1
// along edge1 and delta2 along edge2, constant along the normal: the
// gradient is spanned by the dual basis of (edge1, edge2, normal).
void affineMap(const float posA[3], const float edge1[3], const float edge2[3], const float normal[3],
               float valueA, float delta1, float delta2, float map[4])
{
    // Each dual vector is perpendicular to the normal and to the other edge, so a step along one
    // edge leaves the other's term alone. The edges and normal must be linearly independent, or
    // the divisions below are by zero.
    float dual1[3], dual2[3];
    crossProduct(edge2, normal, dual1);
    crossProduct(normal, edge1, dual2);
    // Scales each dual so that its product with its own edge is 1; this also cancels the sign that
    // the winding gives it.
    const float scale1 = 1.0f / dot3(edge1, dual1), scale2 = 1.0f / dot3(edge2, dual2);
    for (int i = 0; i < 3; ++i)
        map[i] = delta1 * dual1[i] * scale1 + delta2 * dual2[i] * scale2;
    // Fixes the constant so that posA maps to valueA. For s on +Z the gradient is (0.5, 0, 0) and
    // posA has x = -1, so w = 0.5 and s runs from 0 at x = -1 to 1 at x = 1.
    map[3] = valueA - dot3(map, posA);
}
} // namespace

void calcCubeFaceFrames(const Vertex vertices[CUBE_VERTEX_COUNT], CubeFaceFrames& frames)
{
    for (int face = 0; face < CUBE_FACE_COUNT; ++face) {
        const Vertex* v = &vertices[4 * face];
        const float* a = v[0].pos;
        // These edges keep their length, unlike those in calcTangentVector: affineMap needs the
        // real distance over which a texture coordinate changes.
        const float edge1[3] = {v[1].pos[0] - a[0], v[1].pos[1] - a[1], v[1].pos[2] - a[2]};
        const float edge2[3] = {v[3].pos[0] - a[0], v[3].pos[1] - a[1], v[3].pos[2] - a[2]};
        float normal[3] = {v[0].normal[0], v[0].normal[1], v[0].normal[2]};
        normalize(normal, 3);
        affineMap(a, edge1, edge2, normal, v[0].texCoord[0], v[1].texCoord[0] - v[0].texCoord[0],
                  v[3].texCoord[0] - v[0].texCoord[0], frames.coordS[face]);
        affineMap(a, edge1, edge2, normal, v[0].texCoord[1], v[1].texCoord[1] - v[0].texCoord[1],
                  v[3].texCoord[1] - v[0].texCoord[1], frames.coordT[face]);
        // Texture units per object unit: the square root of the texture area
        // an object unit of the face's area covers.
        float across[3];
        crossProduct(frames.coordS[face], frames.coordT[face], across);
        // On +Z the gradients (0.5, 0, 0) and (0, 0.5, 0) cross to (0, 0, 0.25), whose root is
        // 0.5. The absolute value keeps a mirrored mapping from giving a negative root.
        const float unitsPerObject = std::sqrt(std::fabs(dot3(across, normal)));
        for (int i = 0; i < 3; ++i)
            frames.height[face][i] = normal[i] * unitsPerObject;
        // Uses the already scaled normal, so w is in texture units too and corner 0 has height 0.
        // On +Z this gives (0, 0, 0.5, -0.5): a point at z = 2 is 0.5 high.
        frames.height[face][3] = -dot3(frames.height[face], a);
        for (int i = 0; i < 4; ++i)
            frames.tangent[face][i] = v[0].tangent[i];
    }
}
