#include "scene/footprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
// translate(tx, ty, tz) * rotate(pitch about x) * rotate(heading about y), column-major,
// as renderFrame builds it (the eye's turn is none: it looks down -z).
struct Matrix {
    float m[16];
};

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Matrix view(float tx, float ty, float tz, float pitch, float heading)
{
    const float p = pitch * 3.14159265f / 180.0f, h = heading * 3.14159265f / 180.0f;
    const Matrix translate = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1}};
    const Matrix aboutX = {{1, 0, 0, 0, 0, std::cos(p), std::sin(p), 0, 0, -std::sin(p), std::cos(p), 0, 0, 0, 0, 1}};
    const Matrix aboutY = {{std::cos(h), 0, -std::sin(h), 0, 0, 1, 0, 0, std::sin(h), 0, std::cos(h), 0, 0, 0, 0, 1}};
    return multiply(multiply(translate, aboutX), aboutY);
}

enum Face { PZ, NZ, PY, NY, PX, NX };
} // namespace

TEST(Footprint, ElongationOfEachFace)
{
    const struct {
        const char* name;
        Matrix modelview;
        int face;
        float elongation; // 0: turned away
        float tolerance;
    } cases[] = {
        // Start-up view: only the front face is seen, its corners sqrt(11) away, its plane 3.
        {"face on, front", view(0, 0, -4, 0, 0), PZ, std::sqrt(11.0f) / 3.0f, 1e-4f},
        {"face on, back", view(0, 0, -4, 0, 0), NZ, 0.0f, 0.0f},
        {"face on, side in the eye's plane's far side", view(0, 0, -4, 0, 0), PX, 0.0f, 0.0f},
        // The slow report's left drag: the eye 0.005 off the bottom face's plane.
        {"tracked, bottom", view(1.52f, 1.005f, -4, 0, 0), NY, std::sqrt(2.52f * 2.52f + 0.005f * 0.005f + 25.0f) / 0.005f,
         1.0f},
        {"tracked, left", view(1.52f, 1.005f, -4, 0, 0), NX, std::sqrt(0.52f * 0.52f + 2.005f * 2.005f + 25.0f) / 0.52f,
         1e-3f},
        // Turned 15 degrees about x: the eye 4 sin 15 - 1 = 0.035 above the top face's plane.
        {"pitched 15, top", view(0, 0, -4, 15, 0), PY, 0.0f, -1.0f},
        {"pitched -15, top", view(0, 0, -4, -15, 0), PY, 0.0f, 0.0f},
        // A quarter turn about y brings the left face to the front.
        {"heading 90, left face in front", view(0, 0, -4, 0, 90), NX, std::sqrt(11.0f) / 3.0f, 1e-4f},
    };
    for (const auto& c : cases) {
        const float e = faceElongation(c.modelview.m, cubeVertices, c.face);
        if (c.tolerance < 0.0f)
            EXPECT_GT(e, 100.0f) << c.name;
        else
            EXPECT_NEAR(e, c.elongation, c.tolerance) << c.name;
    }
}

TEST(Footprint, OnlyFacesStretchedPastTheLimitLoseTheirAnisotropy)
{
    // The eye centred in front of the front face at height d: the corners are
    // sqrt(2 + d * d) away, so the limit of 16 falls at d = 0.0887.
    const struct {
        const char* name;
        Matrix modelview;
        int maxAnisotropy;
        int expected[6];
        int bounded;
    } cases[] = {
        {"start-up view", view(0, 0, -4, 0, 0), 16, {16, 16, 16, 16, 16, 16}, 0},
        {"front face at 14x", view(0, 0, -1.1f, 0, 0), 16, {16, 16, 16, 16, 16, 16}, 0},
        {"front face at 18x", view(0, 0, -1.08f, 0, 0), 16, {1, 16, 16, 16, 16, 16}, 1},
        {"tracked: bottom only", view(1.52f, 1.005f, -4, 0, 0), 16, {16, 16, 16, 1, 16, 16}, 1},
        {"tracked to a corner: bottom and left", view(1.005f, 1.005f, -4, 0, 0), 16, {16, 16, 16, 1, 16, 1}, 2},
        {"pitched 15: top", view(0, 0, -4, 15, 0), 16, {16, 16, 1, 16, 16, 16}, 1},
        {"no anisotropic filtering", view(1.52f, 1.005f, -4, 0, 0), 1, {1, 1, 1, 1, 1, 1}, 0},
        {"driver's most of 8", view(1.52f, 1.005f, -4, 0, 0), 8, {8, 8, 8, 1, 8, 8}, 1},
    };
    for (const auto& c : cases) {
        const CubeAnisotropy choice = chooseCubeAnisotropy(c.modelview.m, cubeVertices, c.maxAnisotropy);
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ(choice.face[face], c.expected[face]) << c.name << ", face " << face;
        EXPECT_EQ(choice.boundedFaces, c.bounded) << c.name;
    }
}

TEST(Footprint, HeightMapLevelIsTheNearestSeenFacesAcrossItsCentre)
{
    // 45 degrees over 384 rows; a picture of 512 texels spans 2 object units.
    const float radiansPerPixel = 2.0f * std::tan(22.5f * 3.14159265f / 180.0f) / 384.0f;
    const float startTexels = 3.0f * radiansPerPixel * 256.0f;  // the front face 3 units away
    const struct {
        const char* name;
        Matrix modelview;
        float expected;
    } cases[] = {
        {"start-up view", view(0, 0, -4, 0, 0), std::log2(startTexels)},
        // Pitched 30 and turned 60: the -x face's centre, at (-0.5, -0.433,
        // -3.25) from the eye, is nearer than the top's (3.61) and the front's (3.68).
        {"turned: the -x face is nearest", view(0, 0, -4, 30, 60),
         std::log2(std::sqrt(0.5f * 0.5f + 0.433f * 0.433f + 3.25f * 3.25f) * radiansPerPixel * 256.0f)},
        {"dollied in: under a texel a pixel, the finest level", view(0, 0, -2.5f, 0, 0), 0.0f},
        {"the eye inside: no face seen", view(0, 0, 0, 0, 0), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(heightMapLevel(c.modelview.m, cubeVertices, radiansPerPixel, 512), c.expected, 1e-3f) << c.name;
}
