// The content files drawn for real on llvmpipe: the three lighting programs
// with the brick pictures, on one textured quad facing the eye. The checks
// read the relief, the parallax shift of mortar against brick, the falloff,
// the cone, the ambient floor and the highlight back from the pixels, so a
// flipped axis or sign in the pictures or in the programs shows.
#include "assets/shader.h"
#include "assets/texture.h"
#include "gl/opengl.h"
#include "content/content.h"
#include "content/variants.h"
#include "scene/cube.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const int SIDE = 256; // viewport; the quad shows texture [0, 0.5]^2 on it, one texel per pixel

struct Program {
    const char* file;
    unsigned int name;
    unsigned int occlusion;  // the file built for parallax occlusion mapping: the carved solid
    unsigned int faceOcclusion;  // its first pass, each face's relief away from the edges
};

// One frame's inputs, in eye space (the modelview stays the identity).
struct Frame {
    float quadCentre[2] = {0.0f, 0.0f}; // the quad lies at z = -1, side 1
    float lightPos[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float spotDir[3] = {0.0f, 0.0f, -1.0f};
    float lightRadius = 10.0f;
    float cosInner = std::cos(30.0f * 3.14159265f / 180.0f);
    float cosOuter = std::cos(40.0f * 3.14159265f / 180.0f);
    float scale = 0.04f;
    float bias = -0.03f;
    int enableParallax = 0;
    bool mirrored = false; // s runs right to left: tangent -x, handedness -1
    bool wholePicture = false; // the quad shows texture [0, 1]^2, as a face of the cube does
};

class ContentRender : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = new TestGLWindow(SIDE, SIDE);
        if (!window->ok())
            return;
        for (Program& program : programs) {
            std::string log;
            program.name = loadShaderProgram(program.file, log);
            if (program.name == 0)
                loadErrors += std::string(program.file) + ": " + log + "\n";
            ShaderFile file;
            readShaderFile(program.file, file, log);
            const ProgramBuild occlusion =
                buildShaderProgram(file, variantLines(programVariant(TECHNIQUE_OCCLUSION_EDGES, VIEW_LIT)));
            program.occlusion = occlusion.program;
            if (program.occlusion == 0)
                loadErrors += std::string(program.file) + " (occlusion): " + occlusion.log + "\n";
            const ProgramBuild face = buildShaderProgram(file, variantLines(programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)));
            program.faceOcclusion = face.program;
            if (program.faceOcclusion == 0)
                loadErrors += std::string(program.file) + " (occlusion, first pass): " + face.log + "\n";
        }
        const char* pictures[3] = {"Content/Textures/color_map.jpg", "Content/Textures/normal_map.jpg",
                                   "Content/Textures/height_map.jpg"};
        for (int i = 0; i < 3; ++i) {
            textures[i] = loadTexture(pictures[i]);
            if (textures[i] == 0)
                loadErrors += std::string(pictures[i]) + ": not loaded\n";
        }
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(window->ok()) << window->error;
        ASSERT_TRUE(loadErrors.empty()) << loadErrors;
    }

    // The occlusion programs' face frames for the quad: the quad is face 0,
    // and the cube's other faces lie 100 units further out, out of the
    // relief's reach (the quad then has no edges to march across).
    static CubeFaceFrames quadFrames(const float positions[12], const float texCoords[8], const float tangent[4])
    {
        Vertex vertices[CUBE_VERTEX_COUNT];
        for (int i = 0; i < CUBE_VERTEX_COUNT; ++i) {
            vertices[i] = cubeVertices[i];
            for (int k = 0; k < 3; ++k)
                vertices[i].pos[k] += 100.0f * vertices[i].normal[k];
        }
        for (int corner = 0; corner < 4; ++corner) {
            for (int k = 0; k < 3; ++k)
                vertices[corner].pos[k] = positions[3 * corner + k];
            vertices[corner].texCoord[0] = texCoords[2 * corner];
            vertices[corner].texCoord[1] = texCoords[2 * corner + 1];
            for (int k = 0; k < 4; ++k)
                vertices[corner].tangent[k] = tangent[k];
        }
        CubeFaceFrames frames;
        calcCubeFaceFrames(vertices, frames);
        return frames;
    }

    // Draws the quad with program and returns the frame as RGB rows, bottom row first.
    static std::vector<unsigned char> render(unsigned int program, const Frame& setup)
    {
        glViewport(0, 0, SIDE, SIDE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The frustum frames exactly the quad, wherever it lies.
        const float cx = setup.quadCentre[0], cy = setup.quadCentre[1], nearPlane = 0.5f;
        glFrustum((cx - 0.5f) * nearPlane, (cx + 0.5f) * nearPlane, (cy - 0.5f) * nearPlane,
                  (cy + 0.5f) * nearPlane, nearPlane, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();

        glPushAttrib(GL_LIGHTING_BIT);
        glLightfv(GL_LIGHT0, GL_POSITION, setup.lightPos);
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, setup.spotDir);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "colorMap"), 0);
        glUniform1i(glGetUniformLocation(program, "normalMap"), 1);
        glUniform1i(glGetUniformLocation(program, "heightMap"), 2);
        glUniform1f(glGetUniformLocation(program, "cosInnerCone"), setup.cosInner);
        glUniform1f(glGetUniformLocation(program, "cosOuterCone"), setup.cosOuter);
        glUniform1f(glGetUniformLocation(program, "lightRadius"), setup.lightRadius);
        glUniform1f(glGetUniformLocation(program, "scale"), setup.scale);
        glUniform1f(glGetUniformLocation(program, "bias"), setup.bias);
        glUniform1i(glGetUniformLocation(program, "enableParallax"), setup.enableParallax);

        for (int unit = 0; unit < 3; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, textures[unit]);
        }
        // Counter-clockwise from the bottom-left; unmirrored, tangent +x with
        // w = +1, as on the cube's +Z face.
        const float positions[] = {cx - 0.5f, cy - 0.5f, -1, cx + 0.5f, cy - 0.5f, -1,
                                   cx + 0.5f, cy + 0.5f, -1, cx - 0.5f, cy + 0.5f, -1};
        const float side = setup.wholePicture ? 1.0f : 0.5f;
        const float s0 = setup.mirrored ? side : 0.0f, s1 = side - s0, sign = setup.mirrored ? -1.0f : 1.0f;
        const float texCoords[] = {s0, 0, s1, 0, s1, side, s0, side};
        const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        const float tangents[] = {sign, 0, 0, sign, sign, 0, 0, sign, sign, 0, 0, sign, sign, 0, 0, sign};
        const CubeFaceFrames frames = quadFrames(positions, texCoords, tangents);
        glUniform4fv(glGetUniformLocation(program, "faceHeight"), CUBE_FACE_COUNT, &frames.height[0][0]);
        glUniform4fv(glGetUniformLocation(program, "faceTangent"), CUBE_FACE_COUNT, &frames.tangent[0][0]);
        glUniform4fv(glGetUniformLocation(program, "faceCoordS"), CUBE_FACE_COUNT, &frames.coordS[0][0]);
        glUniform4fv(glGetUniformLocation(program, "faceCoordT"), CUBE_FACE_COUNT, &frames.coordT[0][0]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, positions);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, normals);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glClientActiveTexture(GL_TEXTURE1);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(4, GL_FLOAT, 0, tangents);
        glDrawArrays(GL_QUADS, 0, 4);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        for (int unit = 2; unit >= 0; --unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glUseProgram(0);
        glPopAttrib();

        std::vector<unsigned char> pixels(SIDE * SIDE * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, SIDE, SIDE, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static TestGLWindow* window;
    static Program programs[3];
    static unsigned int textures[3];
    static std::string loadErrors;
};

TestGLWindow* ContentRender::window = nullptr;
Program ContentRender::programs[3] = {{"Content/Shaders/parallax_normal_mapping_dir.glsl", 0, 0, 0},
                                      {"Content/Shaders/parallax_normal_mapping_point.glsl", 0, 0, 0},
                                      {"Content/Shaders/parallax_normal_mapping_spot.glsl", 0, 0, 0}};
unsigned int ContentRender::textures[3] = {0, 0, 0};
std::string ContentRender::loadErrors;

// A rectangle of pixels, x0 <= x < x1 and y0 <= y < y1, y from the bottom.
struct Box {
    int x0, y0, x1, y1;
};

double meanBrightness(const std::vector<unsigned char>& pixels, Box box)
{
    double sum = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            for (int c = 0; c < 3; ++c)
                sum += pixels[(y * SIDE + x) * 3 + c];
    return sum / (3.0 * (box.x1 - box.x0) * (box.y1 - box.y0));
}

// The box on screen that shows texels box when the quad is mirrored.
Box mirror(Box box)
{
    return {SIDE - box.x1, box.y0, SIDE - box.x0, box.y1};
}

// The four rounded edges of the brick whose face spans about texels
// [3, 166] x [4, 59] (bottom course, first brick), clear of its broken
// upper-left corner.
const Box LEFT_BEVEL = {2, 8, 7, 36};
const Box RIGHT_BEVEL = {162, 8, 166, 50};
const Box TOP_BEVEL = {40, 55, 150, 59};
const Box BOTTOM_BEVEL = {40, 5, 150, 10};

TEST_F(ContentRender, EveryProgramLightsTheBevelsThatFaceTheLight)
{
    // Each program, on the quad as on the cube's faces and mirrored (w = -1).
    struct Case {
        float dx, dy; // where the light is, seen from the quad
        Box lit, shaded;
    } cases[] = {
        {-1, 0, LEFT_BEVEL, RIGHT_BEVEL},
        {1, 0, RIGHT_BEVEL, LEFT_BEVEL},
        {0, 1, TOP_BEVEL, BOTTOM_BEVEL},
        {0, -1, BOTTOM_BEVEL, TOP_BEVEL},
    };
    for (int run = 0; run < 6; ++run) {
        const int p = run % 3;
        const bool mirrored = run >= 3;
        for (const Case& c : cases) {
            Frame setup;
            setup.mirrored = mirrored;
            // Mirrored, the bevel facing the screen's left is the brick's right one.
            Box lit = c.lit, shaded = c.shaded;
            if (mirrored) {
                if (c.dx != 0)
                    std::swap(lit, shaded);
                lit = mirror(lit);
                shaded = mirror(shaded);
            }
            const float length = std::sqrt(c.dx * c.dx + c.dy * c.dy + 1.0f);
            const float dir[3] = {c.dx / length, c.dy / length, 1.0f / length};
            if (p == 0) {
                setup.lightPos[0] = dir[0];
                setup.lightPos[1] = dir[1];
                setup.lightPos[2] = dir[2];
            } else {
                // 3 units away, the spot aimed at the quad's centre.
                for (int i = 0; i < 3; ++i) {
                    setup.lightPos[i] = 3.0f * dir[i] + (i == 2 ? -1.0f : 0.0f);
                    setup.spotDir[i] = -dir[i];
                }
                setup.lightPos[3] = 1.0f;
            }
            const std::vector<unsigned char> frame = render(programs[p].name, setup);
            const double litMean = meanBrightness(frame, lit);
            const double shadedMean = meanBrightness(frame, shaded);
            EXPECT_GT(litMean, 1.5 * shadedMean)
                << programs[p].file << (mirrored ? ", mirrored" : "") << ", light towards (" << c.dx << ", "
                << c.dy << "): lit " << litMean << ", shaded " << shadedMean;
        }
    }
}

// Finds the shift d (pixels) for which moved(x) best matches still(x + d)
// along axis (0: x, 1: y) over box.
int bestShift(const std::vector<unsigned char>& still, const std::vector<unsigned char>& moved, Box box,
              int axis, int range = 20)
{
    int best = 0;
    double bestError = 1e30;
    for (int d = -range; d <= range; ++d) {
        double error = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int sx = x + (axis == 0 ? d : 0), sy = y + (axis == 1 ? d : 0);
                    error += std::abs(moved[(y * SIDE + x) * 3 + c] - still[(sy * SIDE + sx) * 3 + c]);
                }
        if (error < bestError) {
            bestError = error;
            best = d;
        }
    }
    return best;
}

TEST_F(ContentRender, MortarSinksAwayFromTheEyeAndBrickFacesHold)
{
    // The start values (scale 0.04, bias -0.03) leave heights near 0.75 in
    // place. The eye sits off to +s (or +t) at about 40 degrees from the
    // normal: what shows on the mortar (height near 0.06) comes from some 11
    // texels further from the eye, the brick faces (0.84 to 0.98) from 1 to 3
    // texels nearer.
    struct Case {
        float cx, cy; // quad centre; the eye sits at the origin
        int axis;
        Box brickFace, mortar;
    } cases[] = {
        {-1.5f, 0, 0, {40, 15, 150, 45}, {24, 61, 232, 67}}, // bed joint over the bottom course
        {0, -1.5f, 1, {100, 75, 240, 115}, {82, 72, 89, 120}}, // head joint in the second course
    };
    for (const Case& c : cases) {
        Frame setup;
        setup.quadCentre[0] = c.cx;
        setup.quadCentre[1] = c.cy;
        const std::vector<unsigned char> flat = render(programs[0].name, setup);
        setup.enableParallax = 1;
        const std::vector<unsigned char> raised = render(programs[0].name, setup);
        const int brickShift = bestShift(flat, raised, c.brickFace, c.axis);
        const int mortarShift = bestShift(flat, raised, c.mortar, c.axis);
        EXPECT_GE(brickShift, 0) << "quad at (" << c.cx << ", " << c.cy << ")";
        EXPECT_LE(brickShift, 5) << "quad at (" << c.cx << ", " << c.cy << ")";
        EXPECT_LE(mortarShift, -7) << "quad at (" << c.cx << ", " << c.cy << ")";
        EXPECT_GE(mortarShift, -16) << "quad at (" << c.cx << ", " << c.cy << ")";
    }
}

TEST_F(ContentRender, FalloffAndConeDimTheDirectLightDownToTheAmbientFloor)
{
    // Light at the eye, spot aimed down -z: the quad's centre is on the axis,
    // its corner 35 degrees off it. A directional light from behind gives the
    // face nothing (the face turns away from it, whatever its normal map
    // says): that frame is the ambient floor, which every program shares and
    // which keeps the wall readable. Unlit boxes must sit on that floor, lit
    // ones well above it.
    const float cos10 = std::cos(10.0f * 3.14159265f / 180.0f), cos15 = std::cos(15.0f * 3.14159265f / 180.0f);
    const Box centre = {118, 118, 138, 138}, corner = {0, 0, 20, 20}, quad = {0, 0, SIDE, SIDE};
    Frame backLit;
    // Grazing from behind on the left: the left edges' own normals face it.
    backLit.lightPos[0] = -0.98f;
    backLit.lightPos[2] = -0.2f;
    const std::vector<unsigned char> floor = render(programs[0].name, backLit);
    EXPECT_GT(meanBrightness(floor, quad), 20.0) << "the ambient floor is too dark to read";
    EXPECT_GT(meanBrightness(floor, LEFT_BEVEL), 8.0) << "the ambient floor is black on the edges";

    struct Case {
        const char* what;
        int program;
        float lightPos[4];
        float lightRadius, cosInner, cosOuter;
        Box box;
        bool lit;
    } cases[] = {
        {"point light in range", 1, {0, 0, 0, 1}, 10, 0, 0, centre, true},
        {"point light out of range", 1, {0, 0, 0, 1}, 0.9f, 0, 0, centre, false},
        {"spot axis", 2, {0, 0, 0, 1}, 10, cos10, cos15, centre, true},
        {"outside the spot cone", 2, {0, 0, 0, 1}, 10, cos10, cos15, corner, false},
        {"spot axis out of range", 2, {0, 0, 0, 1}, 0.9f, cos10, cos15, centre, false},
        {"directional light from the front", 0, {0, 0, 1, 0}, 10, 0, 0, corner, true},
    };
    for (const Case& c : cases) {
        Frame setup;
        for (int i = 0; i < 4; ++i)
            setup.lightPos[i] = c.lightPos[i];
        setup.lightRadius = c.lightRadius;
        setup.cosInner = c.cosInner;
        setup.cosOuter = c.cosOuter;
        const double brightness = meanBrightness(render(programs[c.program].name, setup), c.box);
        const double ambient = meanBrightness(floor, c.box);
        if (c.lit)
            EXPECT_GT(brightness, ambient + 25.0) << c.what << ", ambient floor " << ambient;
        else
            EXPECT_NEAR(brightness, ambient, 1.0) << c.what;
    }
}

TEST_F(ContentRender, HighlightFollowsTheLightOnBrickAndHardlyShowsOnMortar)
{
    // A light far off to the upper left, then to the upper right, at the
    // same angle to the face: the diffuse light on the flat faces is the
    // same, so what changes is the highlight, which lies where the light's
    // mirror image is seen, on the side of the light (about x = 51 or 205).
    const Box leftBrick = {30, 140, 75, 178}, rightBrick = {185, 140, 230, 178};
    const Box leftMortar = {30, 125, 75, 131}, rightMortar = {185, 125, 230, 131};
    for (int p = 0; p < 3; ++p) {
        std::vector<unsigned char> frames[2];
        for (int side = 0; side < 2; ++side) {
            const float length = std::sqrt(0.09f + 1.0f);
            const float dir[3] = {(side == 0 ? -0.3f : 0.3f) / length, 0.0f, 1.0f / length};
            Frame setup;
            if (p == 0) {
                for (int i = 0; i < 3; ++i)
                    setup.lightPos[i] = dir[i];
            } else {
                // 20 units away, aimed at the quad's centre, no falloff to speak of.
                for (int i = 0; i < 3; ++i) {
                    setup.lightPos[i] = 20.0f * dir[i] + (i == 2 ? -1.0f : 0.0f);
                    setup.spotDir[i] = -dir[i];
                }
                setup.lightPos[3] = 1.0f;
                setup.lightRadius = 1000.0f;
            }
            frames[side] = render(programs[p].name, setup);
        }
        const double leftGain = meanBrightness(frames[0], leftBrick) - meanBrightness(frames[1], leftBrick);
        const double rightGain = meanBrightness(frames[1], rightBrick) - meanBrightness(frames[0], rightBrick);
        const double mortarGain = meanBrightness(frames[0], leftMortar) - meanBrightness(frames[1], leftMortar)
                                + meanBrightness(frames[1], rightMortar) - meanBrightness(frames[0], rightMortar);
        EXPECT_GT(leftGain, 10.0) << programs[p].file;
        EXPECT_GT(rightGain, 10.0) << programs[p].file;
        // Mortar: dull and grainy, a small fraction of the brick's gain.
        EXPECT_LT(mortarGain, 0.05 * (leftGain + rightGain))
            << programs[p].file << ": brick " << leftGain << " and " << rightGain << ", mortar " << mortarGain;
    }
}

// Parallax occlusion mapping, the program of the carved solid (built with
// "TECHNIQUE_OCCLUSION" and "OCCLUSION_EDGES"; the quad has no neighbours
// in reach): the march through the height field and the self-shadow, with
// the start depth put under the face (bias = -scale: height 1 lies on the
// face).
class OcclusionRender : public ContentRender {
protected:
    static Frame sunkenRelief()
    {
        Frame setup;
        setup.scale = 0.04f;
        setup.bias = -0.04f;
        setup.enableParallax = 1;
        return setup;
    }
};

TEST_F(OcclusionRender, MarchShiftsMortarFurtherThanOffsetParallaxAtAGrazingView)
{
    // The eye 56 degrees off the face's normal, off to +s. Offset parallax
    // shifts by the depth times the view's slant (no division by its cosine),
    // the march follows the ray down to the mortar, about 1.8 times as far
    // (some 16 and 29 texels here). The box lies inside the bed joint over
    // the bottom course, which runs along the shift, so the ray meets mortar
    // all the way; the head joints vanish behind the bricks in front of them.
    Frame setup = sunkenRelief();
    setup.quadCentre[0] = -1.5f;
    setup.quadCentre[1] = 0.25f; // the joint at the eye's height
    const Box bedJoint = {48, 62, 200, 66};
    setup.enableParallax = 0;
    const std::vector<unsigned char> flat = render(programs[0].name, setup);
    setup.enableParallax = 1;
    const int offsetShift = bestShift(flat, render(programs[0].name, setup), bedJoint, 0, 40);
    const int marchShift = bestShift(flat, render(programs[0].occlusion, setup), bedJoint, 0, 40);
    EXPECT_LE(offsetShift, -10);
    EXPECT_LT(marchShift, offsetShift * 4 / 3) << "offset parallax " << offsetShift;
    EXPECT_GT(marchShift, -40) << "offset parallax " << offsetShift;
}

TEST_F(OcclusionRender, BricksShadowTheMortarOnTheirSideAwayFromALowLight)
{
    // A light low on the left (17 degrees above the face), the eye straight in
    // front, each program. The head joint right of the first brick lies in
    // that brick's shadow with the march and in the light without it; the
    // brick's face, on top, keeps its light.
    const Box headJoint = {168, 15, 174, 45}, brickFace = {40, 15, 150, 45};
    const float dir[3] = {-0.954f, 0.0f, 0.3f};
    for (int p = 0; p < 3; ++p) {
        Frame setup = sunkenRelief();
        if (p == 0) {
            for (int i = 0; i < 3; ++i)
                setup.lightPos[i] = dir[i];
        } else {
            for (int i = 0; i < 3; ++i) {
                setup.lightPos[i] = 3.0f * dir[i] + (i == 2 ? -1.0f : 0.0f);
                setup.spotDir[i] = -dir[i];
            }
            setup.lightPos[3] = 1.0f;
        }
        const std::vector<unsigned char> offset = render(programs[p].name, setup);
        const std::vector<unsigned char> march = render(programs[p].occlusion, setup);
        const double jointLit = meanBrightness(offset, headJoint), jointShadowed = meanBrightness(march, headJoint);
        const double faceOffset = meanBrightness(offset, brickFace), faceMarch = meanBrightness(march, brickFace);
        EXPECT_LT(jointShadowed, 0.7 * jointLit) << programs[p].file;
        EXPECT_GT(faceMarch, 0.85 * faceOffset) << programs[p].file;
    }
}

// The first pass (built with "TECHNIQUE_OCCLUSION" alone) on a quad that
// shows the whole picture, as a face of the cube does: it draws what the
// carved solid's program draws wherever it draws, and leaves out a band
// along the quad's edges as deep as the relief reaches under a neighbour
// ("bias" texture units, 0.04 of the picture: about 10 pixels here).
// The two compute the pixel's point on the face each its own way, so a few
// pixels along the bricks' sides differ by a step of the march.
TEST_F(OcclusionRender, FirstPassDrawsTheCarvedSolidAwayFromTheEdges)
{
    for (int p = 0; p < 3; ++p) {
        Frame setup = sunkenRelief();
        setup.wholePicture = true;
        setup.lightPos[0] = -0.5f;
        const std::vector<unsigned char> carved = render(programs[p].occlusion, setup);
        const std::vector<unsigned char> first = render(programs[p].faceOcclusion, setup);
        int drawn = 0, differing = 0, inBand = 0;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * SIDE + x) * 3;
                const bool blank = first[i] == 0 && first[i + 1] == 0 && first[i + 2] == 0;
                const int fromEdge = std::min(std::min(x, SIDE - 1 - x), std::min(y, SIDE - 1 - y));
                if (blank) {
                    inBand += fromEdge < 14 ? 1 : 0;
                    continue;
                }
                ++drawn;
                EXPECT_GE(fromEdge, 9) << programs[p].file << ": drawn at " << x << ", " << y;
                int worst = 0;
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(first[i + c] - carved[i + c]));
                differing += worst > 8 ? 1 : 0;
            }
        EXPECT_GT(drawn, SIDE * SIDE / 2) << programs[p].file;
        EXPECT_GT(inBand, 4 * (SIDE - 20) * 9) << programs[p].file << ": the band along the edges is drawn";
        // Rounding moves a few steps' meets at the bricks' sides.
        EXPECT_LT(differing, drawn / 200) << programs[p].file;
    }
}

} // namespace
