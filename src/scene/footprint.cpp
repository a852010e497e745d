// Texture footprints measured per face, and the anisotropy chosen from them.
#include "scene/footprint.h"

#include <cmath>

// Measures how obliquely the eye sees each face and derives two filtering choices from it.
// faceElongation is the shared measure: chooseCubeAnisotropy compares it with this variable, read
// anew at each call, and heightMapLevel uses only its zero, to pass over faces turned away.
float longFootprint = LONG_FOOTPRINT;

namespace {
// Eye-space position of an object-space point (column-major matrix).
void toEye(const float m[16], const float p[3], float out[3])
{
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
}
} // namespace

float faceElongation(const float modelview[16], const Vertex vertices[CUBE_VERTEX_COUNT], int face)
{
    const Vertex* corners = &vertices[4 * face];
    float normal[3];
    // A direction takes only the matrix's rotation, not its translation. It stays a unit vector
    // only while the matrix does not scale, and the distance below relies on that.
    for (int row = 0; row < 3; ++row)
        normal[row] = modelview[row] * corners[0].normal[0] + modelview[4 + row] * corners[0].normal[1] +
                      modelview[8 + row] * corners[0].normal[2];
    float first[3];
    toEye(modelview, corners[0].pos, first);
    // The eye sits at the origin: its distance from the plane, positive on the outer side.
    const float eyeHeight = -(normal[0] * first[0] + normal[1] * first[1] + normal[2] * first[2]);
    // Also keeps the division below from meeting zero when the eye lies in the face's plane.
    if (eyeHeight <= 0.0f)
        return 0.0f;
    float farthest = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        float p[3];
        toEye(modelview, corners[corner].pos, p);
        const float distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        farthest = distance > farthest ? distance : farthest;
    }
    // With the eye 3 units straight out from a face's centre, each corner is sqrt(11) = 3.32 away,
    // giving about 1.11.
    return farthest / eyeHeight;
}

CubeAnisotropy chooseCubeAnisotropy(const float modelview[16], const Vertex vertices[CUBE_VERTEX_COUNT],
                                    int maxAnisotropy)
{
    CubeAnisotropy choice;
    choice.boundedFaces = 0;
    for (int face = 0; face < 6; ++face) {
        // The comparison is strict, so a face exactly at the limit keeps the full anisotropy.
        const bool bounded = maxAnisotropy > 1 && faceElongation(modelview, vertices, face) > longFootprint;
        choice.face[face] = bounded ? 1 : maxAnisotropy;
        choice.boundedFaces += bounded ? 1 : 0;
    }
    return choice;
}

float heightMapLevel(const float modelview[16], const Vertex vertices[CUBE_VERTEX_COUNT], float radiansPerPixel,
                     int textureSize)
{
    // Each face spans its picture once over 2 object units.
    const float texelsPerObjectUnit = static_cast<float>(textureSize) / 2.0f;
    float nearest = 0.0f;
    for (int face = 0; face < 6; ++face) {
        if (faceElongation(modelview, vertices, face) <= 0.0f)
            continue;
        float centre[3] = {0.0f, 0.0f, 0.0f};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i < 3; ++i)
                centre[i] += vertices[4 * face + corner].pos[i] / 4.0f;
        float p[3];
        toEye(modelview, centre, p);
        const float distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // Zero stands for no face yet. A seen face cannot produce it, since its centre is at least
        // the eye's positive height away.
        nearest = nearest == 0.0f || distance < nearest ? distance : nearest;
    }
    if (nearest == 0.0f)
        return 0.0f;
    const float texels = nearest * radiansPerPixel * texelsPerObjectUnit;
    // A distance of 3 at 0.001 radians a pixel with 1024 texels covers 3 * 0.001 * 512 = 1.536
    // texels, so level 0.62. At one texel or less the logarithm would not be positive, and level 0
    // is used.
    return texels > 1.0f ? std::log2(texels) : 0.0f;
}
