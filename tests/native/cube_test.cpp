#include "scene/cube.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {
struct FaceTangent {
    const char* face;
    float tangent[4];
};

const FaceTangent EXPECTED_TANGENTS[6] = {
    {"+Z", {1, 0, 0, 1}},  {"-Z", {-1, 0, 0, 1}}, {"+Y", {1, 0, 0, 1}},
    {"-Y", {1, 0, 0, 1}},  {"+X", {0, 0, -1, 1}}, {"-X", {0, 0, 1, 1}},
};

// A fresh copy of the cube table with its tangents computed.
void cubeWithTangents(Vertex vertices[CUBE_VERTEX_COUNT])
{
    std::memcpy(vertices, cubeVertices, sizeof cubeVertices);
    calcCubeTangents(vertices);
}

void expectFaceTangent(const Vertex* vertices, int face, const float expected[4], const char* label)
{
    for (int corner = 0; corner < 4; ++corner) {
        const Vertex& v = vertices[4 * face + corner];
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(v.tangent[i], expected[i], 1e-6f)
                << label << " face " << face << " corner " << corner << " component " << i;
    }
}
} // namespace

TEST(Cube, LayoutMatchesTheVertexBuffer)
{
    EXPECT_EQ(offsetof(Vertex, pos), 0u);
    EXPECT_EQ(offsetof(Vertex, texCoord), 12u);
    EXPECT_EQ(offsetof(Vertex, normal), 20u);
    EXPECT_EQ(offsetof(Vertex, tangent), 32u);
    EXPECT_EQ(sizeof cubeVertices, 1152u);
}

TEST(Cube, EachFaceGetsItsTangentOnAllFourCorners)
{
    Vertex vertices[CUBE_VERTEX_COUNT];
    cubeWithTangents(vertices);
    for (int face = 0; face < 6; ++face)
        expectFaceTangent(vertices, face, EXPECTED_TANGENTS[face].tangent, EXPECTED_TANGENTS[face].face);
}

TEST(Cube, TheThirdCornerTakesNoPart)
{
    Vertex vertices[CUBE_VERTEX_COUNT];
    std::memcpy(vertices, cubeVertices, sizeof cubeVertices);
    for (int face = 0; face < 6; ++face) {
        Vertex& third = vertices[4 * face + 2];
        third.texCoord[0] = 0.25f;
        third.texCoord[1] = 7.0f;
        third.pos[0] += 3.0f;
    }
    calcCubeTangents(vertices);
    for (int face = 0; face < 6; ++face)
        expectFaceTangent(vertices, face, EXPECTED_TANGENTS[face].tangent, EXPECTED_TANGENTS[face].face);
}

TEST(Cube, MirroredTextureFlipsTheHandedness)
{
    // s -> 1 - s reverses the tangent; t -> 1 - t keeps it. Both make w -1.
    for (int axis = 0; axis < 2; ++axis) {
        for (int face = 0; face < 6; ++face) {
            Vertex vertices[CUBE_VERTEX_COUNT];
            std::memcpy(vertices, cubeVertices, sizeof cubeVertices);
            for (int corner = 0; corner < 4; ++corner) {
                float& coord = vertices[4 * face + corner].texCoord[axis];
                coord = 1.0f - coord;
            }
            calcCubeTangents(vertices);

            const float* plain = EXPECTED_TANGENTS[face].tangent;
            const float sign = axis == 0 ? -1.0f : 1.0f;
            const float expected[4] = {sign * plain[0], sign * plain[1],
                                       sign * plain[2], -1.0f};
            expectFaceTangent(vertices, face, expected, axis == 0 ? "s mirrored" : "t mirrored");
        }
    }
}

TEST(Cube, ParallelTextureDeltasFallBackToTheTextureAxes)
{
    // The texture runs along one line: the determinant is 0, the tangent
    // (1, 0, 0), and w follows the sign of (normal x (1, 0, 0)) . (0, 1, 0),
    // which is the normal's z.
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    const float ta[2] = {0, 0}, tb[2] = {1, 1}, tc[2] = {0.5f, 0.5f};
    struct Case {
        float normal[3];
        float w;
    } cases[] = {
        {{0, 0, 1}, 1.0f},
        {{0, 0, -1}, -1.0f},
        {{1, 0, 0}, 1.0f}, // the dot product is exactly 0: w stays +1
    };
    for (const Case& test : cases) {
        float tangent[4];
        calcTangentVector(a, b, c, ta, tb, tc, test.normal, tangent);
        EXPECT_EQ(tangent[0], 1.0f);
        EXPECT_EQ(tangent[1], 0.0f);
        EXPECT_EQ(tangent[2], 0.0f);
        EXPECT_EQ(tangent[3], test.w) << "normal z " << test.normal[2];
    }

    // Coinciding texture coordinates (a zero-length delta) end in the same
    // fallback instead of NaNs.
    float tangent[4];
    const float normal[3] = {0, 0, 1};
    calcTangentVector(a, b, c, ta, ta, tc, normal, tangent);
    EXPECT_EQ(tangent[0], 1.0f);
    EXPECT_EQ(tangent[3], 1.0f);
}

TEST(Cube, CrossProductOrder)
{
    const float x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    float z[3];
    crossProduct(x, y, z);
    EXPECT_EQ(z[0], 0.0f);
    EXPECT_EQ(z[1], 0.0f);
    EXPECT_EQ(z[2], 1.0f);
    crossProduct(y, x, z);
    EXPECT_EQ(z[2], -1.0f);
}

namespace {
struct FaceFrame {
    const char* face;
    float normal[3];
    float coordAt[3][5];  // three points (x, y, z) on the face and their s, t
};

// Each face's outward normal and texture coordinates at two of its corners
// and its centre, as the table lays them out.
const FaceFrame EXPECTED_FRAMES[6] = {
    {"+Z", {0, 0, 1}, {{-1, -1, 1, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 1, 0.5f, 0.5f}}},
    {"-Z", {0, 0, -1}, {{1, -1, -1, 0, 0}, {-1, 1, -1, 1, 1}, {0, 0, -1, 0.5f, 0.5f}}},
    {"+Y", {0, 1, 0}, {{-1, 1, 1, 0, 0}, {1, 1, -1, 1, 1}, {0, 1, 0, 0.5f, 0.5f}}},
    {"-Y", {0, -1, 0}, {{-1, -1, -1, 0, 0}, {1, -1, 1, 1, 1}, {0, -1, 0, 0.5f, 0.5f}}},
    {"+X", {1, 0, 0}, {{1, -1, 1, 0, 0}, {1, 1, -1, 1, 1}, {1, 0, 0, 0.5f, 0.5f}}},
    {"-X", {-1, 0, 0}, {{-1, -1, -1, 0, 0}, {-1, 1, 1, 1, 1}, {-1, 0, 0, 0.5f, 0.5f}}},
};

float affine(const float map[4], const float p[3])
{
    return map[0] * p[0] + map[1] * p[1] + map[2] * p[2] + map[3];
}

CubeFaceFrames framesOfTheCube()
{
    Vertex vertices[CUBE_VERTEX_COUNT];
    cubeWithTangents(vertices);
    CubeFaceFrames frames;
    calcCubeFaceFrames(vertices, frames);
    return frames;
}
} // namespace

TEST(CubeFaceFrames, ComeFromTheTable)
{
    const CubeFaceFrames frames = framesOfTheCube();
    for (int face = 0; face < CUBE_FACE_COUNT; ++face) {
        const FaceFrame& expected = EXPECTED_FRAMES[face];
        // Heights in texture units: one texture unit spans 2 object units of
        // the face, so the plane (1 from the centre) is at 0 and the centre at -0.5.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(frames.height[face][i], 0.5f * expected.normal[i], 1e-6f) << expected.face;
        const float centre[3] = {0, 0, 0};
        EXPECT_NEAR(affine(frames.height[face], centre), -0.5f, 1e-6f) << expected.face;
        for (const float* point : expected.coordAt) {
            EXPECT_NEAR(affine(frames.height[face], point), 0.0f, 1e-6f) << expected.face;
            EXPECT_NEAR(affine(frames.coordS[face], point), point[3], 1e-6f) << expected.face;
            EXPECT_NEAR(affine(frames.coordT[face], point), point[4], 1e-6f) << expected.face;
        }
        // Moving off the face along its normal leaves the texture coordinate alone.
        float lifted[3];
        for (int i = 0; i < 3; ++i)
            lifted[i] = expected.coordAt[2][i] + 0.3f * expected.normal[i];
        EXPECT_NEAR(affine(frames.coordS[face], lifted), 0.5f, 1e-6f) << expected.face;
        EXPECT_NEAR(affine(frames.height[face], lifted), 0.15f, 1e-6f) << expected.face;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(frames.tangent[face][i], EXPECTED_TANGENTS[face].tangent[i]) << expected.face;
    }
}

TEST(CubeFaceFrames, FollowAMirroredOrScaledTexture)
{
    // s -> 1 - s on the +Z face: s now falls along x, the tangent turns and
    // w is -1; a texture spanning 2 units over the face halves the height unit.
    Vertex vertices[CUBE_VERTEX_COUNT];
    std::memcpy(vertices, cubeVertices, sizeof cubeVertices);
    for (int corner = 0; corner < 4; ++corner) {
        vertices[corner].texCoord[0] = 1.0f - vertices[corner].texCoord[0];
        vertices[4 + corner].texCoord[0] *= 2.0f;
        vertices[4 + corner].texCoord[1] *= 2.0f;
    }
    calcCubeTangents(vertices);
    CubeFaceFrames frames;
    calcCubeFaceFrames(vertices, frames);
    const float right[3] = {1, 0, 1};
    EXPECT_NEAR(affine(frames.coordS[0], right), 0.0f, 1e-6f);
    EXPECT_NEAR(frames.coordS[0][0], -0.5f, 1e-6f);
    EXPECT_EQ(frames.tangent[0][0], -1.0f);
    EXPECT_EQ(frames.tangent[0][3], -1.0f);
    const float back[3] = {0, 0, -1.5f};  // 0.5 object units over the -Z face
    EXPECT_NEAR(affine(frames.height[1], back), 0.5f, 1e-6f);
    const float corner[3] = {-1, 1, -1};
    EXPECT_NEAR(affine(frames.coordS[1], corner), 2.0f, 1e-6f);
    EXPECT_NEAR(affine(frames.coordT[1], corner), 2.0f, 1e-6f);
}
