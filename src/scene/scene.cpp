// Start-up and teardown of the scene, and the frame: camera, light, cube, display.
#include "scene/scene.h"

#include "assets/picture_loader.h"
#include "assets/shader.h"
#include "assets/texture.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "gl/render_context.h"
#include "content/programs_gl.h"
#include "content/reload_gl.h"
#include "content/techniques.h"
#include "scene/cube.h"
#include "scene/cube_gl.h"
#include "scene/depth_slices.h"
#include "display/hud.h"
#include "content/materials.h"
#include "content/materials_gl.h"
#include "display/overlay_gl.h"
#include "scene/footprint.h"
#include "scene/light.h"
#include "common/paths_win32.h"
#include "common/shared_state.h"
#include "common/startup_steps.h"

#include <GL/glu.h>

#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
const float FIELD_OF_VIEW = 45.0f; // degrees, vertical
const float NEAR_PLANE = 0.1f;
const float FAR_PLANE = 100.0f;

// The three pictures being decoded on a worker thread during initApplication;
// null otherwise (initScene on its own then decodes each in turn). File-static: it
// points at initApplication's loader only while that runs.
PictureLoader* scenePictures = nullptr;

// Start-up's message for a picture: the file's start-up message, and for the faults
// that used to pass unnoticed (a picture the driver cannot take, a truncated
// or 0 x 0 file, one that could not be read whole, no memory for it) what is
// wrong; for a missing file where it was looked for.
std::string pictureFailure(int file, const std::string& problem, bool decoded, bool unread)
{
    std::string message = CONTENT_FILES[file].startupMessage;
    if (!contentStamp(file).exists) {
        const std::string lookedIn = missingFileText(CONTENT_FILES[file].path);
        return lookedIn.empty() ? message : message + "\n" + lookedIn;
    }
    const bool unnoticedBefore = decoded || unread || problem.compare(0, 12, "is truncated") == 0 ||
                                 problem == "does not fit in memory" ||
                                 problem.find("a picture needs at least one") != std::string::npos;
    if (unnoticedBefore && !problem.empty())
        message += "\nThe picture " + problem + ".";
    return message;
}

// The bricks' picture of file into the material table.
void loadSceneTexture(int file)
{
    const std::string path = contentPath(CONTENT_FILES[file].path);
    recordContentStamp(file);
    std::string problem;
    bool decoded = false;
    bool unread = false;
    // initScene on its own decodes each picture when it comes to it.
    std::unique_ptr<PictureLoader> own;
    if (!scenePictures)
        own.reset(new PictureLoader({path}));
    const unsigned int texture =
        textureFromPicture(scenePictures ? *scenePictures : *own, path, problem, unread, decoded);
    setMaterialTexture(MATERIAL_BRICKS, file - CONTENT_COLOR_MAP, texture);
    if (!texture)
        throw std::runtime_error(pictureFailure(file, problem, decoded, unread));
}

// Samplers and parallax values for one draw, at the locations found when the
// program was built (-1 for a uniform the program lacks: the call does nothing).
void sendUniforms(const ProgramUniforms& uniforms, bool parallax)
{
    const int* at = uniforms.at;
    glUniform1i(at[UNIFORM_COLOR_MAP], 0);
    glUniform1i(at[UNIFORM_NORMAL_MAP], 1);
    glUniform1i(at[UNIFORM_HEIGHT_MAP], 2);
    if (lightType == LIGHT_SPOT) {
        glUniform1f(at[UNIFORM_COS_INNER_CONE], cosInnerCone);
        glUniform1f(at[UNIFORM_COS_OUTER_CONE], cosOuterCone);
    }
    if (lightType != LIGHT_DIR)
        glUniform1f(at[UNIFORM_LIGHT_RADIUS], LIGHT_RADIUS);
    glUniform1f(at[UNIFORM_SCALE], parallaxScale);
    glUniform1f(at[UNIFORM_BIAS], parallaxBias);
    glUniform1i(at[UNIFORM_ENABLE_PARALLAX], parallax ? 1 : 0);
}

// The cube's face frames, for the occlusion march across the faces' edges.
void sendFaceFrames(const ProgramUniforms& uniforms)
{
    const int* at = uniforms.at;
    glUniform4fv(at[UNIFORM_FACE_HEIGHT], CUBE_FACE_COUNT, &cubeFaceFrames.height[0][0]);
    glUniform4fv(at[UNIFORM_FACE_TANGENT], CUBE_FACE_COUNT, &cubeFaceFrames.tangent[0][0]);
    glUniform4fv(at[UNIFORM_FACE_COORD_S], CUBE_FACE_COUNT, &cubeFaceFrames.coordS[0][0]);
    glUniform4fv(at[UNIFORM_FACE_COORD_T], CUBE_FACE_COUNT, &cubeFaceFrames.coordT[0][0]);
}

// Where neighbouring pixels of the carved solid meet different faces, the
// occlusion program reads the colour and normal maps for the pixel's own
// footprint: llvmpipe's lookups with given derivatives on an anisotropic
// texture made the oblique frame over twenty times as long, so they read the
// same textures on two more units through a sampler object that filters as
// the pictures do, without anisotropy (made at the first such draw). A
// driver without sampler objects, and the white null texture in place of
// the colour map, read the textures with their own filters.
const int BY_LEVEL_UNIT = 3;  // the colour map's; the normal map's is the next
unsigned int byLevelSampler = 0;

void bindPicturesByLevel(const ProgramUniforms& at, bool bind)
{
    const bool samplers = haveSamplerObjects();
    glUniform1i(at.at[UNIFORM_COLOR_MAP_BY_LEVEL], samplers ? BY_LEVEL_UNIT : 0);
    glUniform1i(at.at[UNIFORM_NORMAL_MAP_BY_LEVEL], samplers ? BY_LEVEL_UNIT + 1 : 1);
    if (!samplers)
        return;
    if (bind && !byLevelSampler)
        byLevelSampler = createPictureSampler();
    unsigned int textures[3] = {0, 0, 0};
    currentMaterialTextures(textures[0], textures[1], textures[2]);
    if (disableColorMapTexture)
        textures[0] = nullTexture;
    for (int i = 0; i < 2; ++i) {
        const bool picture = !(i == 0 && disableColorMapTexture);
        glActiveTexture(GL_TEXTURE0 + BY_LEVEL_UNIT + i);
        glBindTexture(GL_TEXTURE_2D, bind ? textures[i] : 0);
        glBindSampler(BY_LEVEL_UNIT + i, bind && picture ? byLevelSampler : 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// HACK: a driver without GL_ARB_shader_texture_lod reads the occlusion
// marches' heights with implicit levels, which their loops leave undefined
// (speckles along the bricks' edges and the outline): for those draws the
// height map is held at one level, the one its reads would take across the
// nearest face, by its level-of-detail clamps. false puts them back.
const GLenum TEXTURE_MIN_LOD = 0x813A, TEXTURE_MAX_LOD = 0x813B;  // OpenGL 1.2

void holdHeightMapLevel(bool hold)
{
    unsigned int color = 0, normal = 0, height = 0;
    currentMaterialTextures(color, normal, height);
    glBindTexture(GL_TEXTURE_2D, height);
    float level = 0.0f;
    if (hold) {
        GLint size = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size);
        float modelview[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        const int rows = windowHeight > 0 ? windowHeight : 1;
        const float radiansPerPixel = 2.0f * std::tan(FIELD_OF_VIEW * 3.14159265f / 360.0f) / static_cast<float>(rows);
        level = heightMapLevel(modelview, cubeVertices, radiansPerPixel, size);
    }
    glTexParameterf(GL_TEXTURE_2D, TEXTURE_MIN_LOD, hold ? level : -1000.0f);
    glTexParameterf(GL_TEXTURE_2D, TEXTURE_MAX_LOD, hold ? level : 1000.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
}

const int SPLIT_LINE_WIDTH = 2; // pixels

// The technique of a draw with the selected parallax, or plain normal mapping.
const Technique& drawnTechnique(bool parallax)
{
    return techniqueOf(!parallax ? TECHNIQUE_PLAIN
                                 : parallaxTechnique == TECHNIQUE_OCCLUSION ? TECHNIQUE_OCCLUSION : TECHNIQUE_OFFSET);
}

// The depth buffer is cleared only when this frame's slice says so.
DepthSlices depthSlices;
DepthSlice frameDepth = {true, 0.0, 1.0};
GLint depthBits = 0;  // of the context's buffer, asked at start-up

// Draws the cube with the selected parallax, or plain normal mapping, by the
// technique's draws: each has a program of its own, built from the light
// type's file.
void drawCubeWith(bool parallax)
{
    const Technique& technique = drawnTechnique(parallax);
    const ProgramUniforms* uniforms = nullptr;
    const auto useProgramOf = [&uniforms, parallax](const CubePass& pass) {
        glUseProgram(lightingProgramFor(lightType, programVariant(pass.programTechnique, surfaceView), uniforms));
        sendUniforms(*uniforms, parallax);
    };
    // One draw: the program and the cube. The cube is convex and its back
    // faces are culled, so no two of its fragments meet on a sample and the
    // draw needs no depth test (which cost a software renderer's 4x
    // multisampled frame a tenth of its time, with the buffer's clear).
    if (technique.passCount == 1) {
        useProgramOf(technique.passes[0]);
        glDisable(GL_DEPTH_TEST);
        drawCube(technique.heightMapTrilinear);
        glEnable(GL_DEPTH_TEST);
        return;
    }
    // The occlusion marches and their shadows read the height map dozens of
    // times a pixel, where anisotropic filtering would multiply each read by
    // its probe count: for those draws the cube filters the height map
    // trilinear, for the others as loaded. Measured with the march's
    // gradient lookups on llvmpipe, 16x made the oblique view's frame four
    // times as long and drew black specks along the joints.
    const bool oneHeightLevel = technique.heightMapTrilinear && !haveShaderTextureLod();
    heightMapOneLevel = oneHeightLevel;
    if (oneHeightLevel)
        holdHeightMapLevel(true);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_MULTISAMPLE_BIT);
    bool picturesBound = false;
    for (int i = 0; i < technique.passCount; ++i) {
        const CubePass& pass = technique.passes[i];
        useProgramOf(pass);
        if (pass.faceFrames)
            sendFaceFrames(*uniforms);
        if (pass.picturesByLevel)
            bindPicturesByLevel(*uniforms, true);
        picturesBound = picturesBound || pass.picturesByLevel;
        // A blended pass gives alpha below 1 where its ray misses the
        // carved solid, and the pixel keeps that much of what lies behind.
        if (pass.blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (pass.singleSampled)
            glDisable(GL_MULTISAMPLE);
        glDepthRange(depthInSlice(frameDepth, pass.depthNear), depthInSlice(frameDepth, pass.depthFar));
        drawCube(technique.heightMapTrilinear);
    }
    glPopAttrib();
    if (picturesBound)
        bindPicturesByLevel(*uniforms, false);
    if (oneHeightLevel)
        holdHeightMapLevel(false);
}

// Draws the cube with the current program. In the side-by-side view it is
// drawn twice under one camera, each draw cut to its half by the scissor:
// plain normal mapping on the left, the selected parallax on the right, with
// a thin white line cleared between them.
void drawCubeViews()
{
    if (!splitView) {
        drawCubeWith(!disableParallax);
        return;
    }
    const int middle = windowWidth / 2;
    // The scissor and the white clear colour are put back afterwards.
    glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, middle, windowHeight);
    drawCubeWith(false);
    glScissor(middle, 0, windowWidth - middle, windowHeight);
    drawCubeWith(!disableParallax);
    glScissor(middle - SPLIT_LINE_WIDTH / 2, 0, SPLIT_LINE_WIDTH, windowHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}
} // namespace

bool initApplication()
{
    // Decoding the pictures takes about as long as everything else the scene
    // adds to start-up: it runs beside the context and the programs. A file
    // that cannot be read still fails at its own step, with its own message.
    PictureLoader pictures({contentPath(CONTENT_FILES[CONTENT_COLOR_MAP].path),
                            contentPath(CONTENT_FILES[CONTENT_NORMAL_MAP].path),
                            contentPath(CONTENT_FILES[CONTENT_HEIGHT_MAP].path)});
    scenePictures = &pictures;
    bool started = false;
    try {
        createRenderingContext();
        if (!isGLVersionSupported(2, 0))
            throw std::runtime_error("This application requires OpenGL 2.0 support.");
        initScene();
        started = true;
    } catch (const std::exception& e) {
        std::string text = "Application initialization failed!\n\n";
        text += e.what();
        showMessageBox(text, "Error", MB_ICONERROR);
    }
    scenePictures = nullptr;
    return started;
}

// Each name is stored before it is tested, so whatever was created before a
// failure is released by cleanupScene.
void initScene()
{
    if (!font.create())
        throw std::runtime_error("Failed to create font.");
    startupStepDone("font atlas");

    for (int file = CONTENT_DIR_PROGRAM; file < CONTENT_PROGRAM_COUNT; ++file) {
        recordContentStamp(file);
        loadStartupProgram(file);
        startupStepDone("program", CONTENT_FILES[file].path);
    }

    cosInnerCone = coneCosine(SPOT_INNER_CONE);
    cosOuterCone = coneCosine(SPOT_OUTER_CONE);

    loadSceneTexture(CONTENT_COLOR_MAP);
    loadSceneTexture(CONTENT_NORMAL_MAP);
    loadSceneTexture(CONTENT_HEIGHT_MAP);
    nullTexture = createNullTexture();
    if (!nullTexture)
        throw std::runtime_error("Failed to create null texture.");

    initCube();

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);

    updateLightPosition();
    // A new context's depth buffer holds nothing known yet.
    depthSlices = DepthSlices();
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    startupStepDone("null texture, cube and GL state");
}

void cleanupScene()
{
    deleteLightingPrograms();
    deleteFrameGraphTexture();

    deleteSampler(byLevelSampler);
    deleteTexture(nullTexture);
    // The bricks' height, normal and colour maps, and every other material's.
    deleteMaterialTextures();

    if (cubeVertexBuffer) {
        GLuint name = cubeVertexBuffer;
        glDeleteBuffers(1, &name);
        cubeVertexBuffer = 0;
    }

    font.destroy();
}

float clearColour[4] = {0.3f, 0.5f, 0.9f, 0.0f};

void renderFrame()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    // Only draws of more than one pass test depth (see depth_slices.h).
    GLbitfield buffers = GL_COLOR_BUFFER_BIT;
    if (windowBuffersDisturbed)
        depthSlices.forget();
    windowBuffersDisturbed = false;
    if (drawnTechnique(!disableParallax).passCount > 1) {
        frameDepth = depthSlices.next(depthBits, windowWidth, windowHeight);
        if (frameDepth.clear)
            buffers |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(buffers);

    // A minimised window reports a client height of 0.
    const int height = windowHeight > 0 ? windowHeight : 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FIELD_OF_VIEW, static_cast<double>(windowWidth) / static_cast<double>(height),
                   NEAR_PLANE, FAR_PLANE);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(cameraPos[0], cameraPos[1], cameraPos[2], cameraTarget[0], cameraTarget[1],
              cameraTarget[2], 0.0, 1.0, 0.0);

    // The light is placed under the camera transform alone, so it stays fixed
    // in the world while the model turns. The bracket undoes the spot settings.
    glPushAttrib(GL_LIGHTING_BIT);
    switch (lightType) {
    case LIGHT_DIR:
        glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
        break;
    case LIGHT_POINT:
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 0.0f);
        glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
        break;
    case LIGHT_SPOT:
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, SPOT_OUTER_CONE);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 2.0f);
        glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
        break;
    default:
        break;
    }

    glRotatef(orbitPitch, 1.0f, 0.0f, 0.0f);
    glRotatef(orbitHeading, 0.0f, 1.0f, 0.0f);
    drawCubeViews();

    glUseProgram(0);
    glPopAttrib();

    drawHud();
}
