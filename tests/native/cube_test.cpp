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
