#include "scene/scene.h"

#include "assets/picture_loader.h"
#include "assets/shader.h"
#include "assets/texture.h"
#include "font/gl_font.h"
#include "gl/opengl.h"
#include "gl/render_context.h"
#include "scene/cube_gl.h"
#include "scene/hud.h"
#include "scene/light.h"
#include "common/shared_state.h"
#include "shell/startup_steps.h"

#include <GL/glu.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace {
const float FIELD_OF_VIEW = 45.0f; // degrees, vertical
const float NEAR_PLANE = 0.1f;
const float FAR_PLANE = 100.0f;

// Loads one lighting program; on failure throws the file's message with the
// loader's log (empty for a missing or empty file).
void loadProgram(unsigned int& program, const char* path, const char* message, std::string& infoLog)
{
    program = loadShaderProgram(path, infoLog);
    if (!program)
        throw std::runtime_error(std::string(message) + infoLog);
    startupStepDone("program", path);
}

const char* const COLOR_MAP_PATH = "Content/Textures/color_map.jpg";
const char* const NORMAL_MAP_PATH = "Content/Textures/normal_map.jpg";
const char* const HEIGHT_MAP_PATH = "Content/Textures/height_map.jpg";

// The three pictures being decoded on a worker thread during initApplication;
// null otherwise (initScene on its own decodes them itself).
PictureLoader* scenePictures = nullptr;

void loadSceneTexture(unsigned int& texture, const char* path, const char* message)
{
    if (scenePictures) {
        DibImage* image = scenePictures->take(path);
        startupStepDone("picture decode (wait)", path);
        texture = image ? createTexture(*image, path) : 0;
    } else {
        texture = loadTexture(path);
    }
    if (!texture)
        throw std::runtime_error(message);
}

void deleteProgram(unsigned int& program)
{
    if (program) {
        glDeleteProgram(program);
        program = 0;
    }
}

void deleteTexture(unsigned int& texture)
{
    if (texture) {
        GLuint name = texture;
        glDeleteTextures(1, &name);
        texture = 0;
    }
}

// Locations are looked up on the current program every frame; a name the
// program lacks gives -1, which the uniform calls ignore.
void sendUniform(GLuint program, const char* name, int value)
{
    glUniform1i(glGetUniformLocation(program, name), value);
}

void sendUniform(GLuint program, const char* name, float value)
{
    glUniform1f(glGetUniformLocation(program, name), value);
}

void sendSamplers(GLuint program)
{
    sendUniform(program, "colorMap", 0);
    sendUniform(program, "normalMap", 1);
    sendUniform(program, "heightMap", 2);
}

// Parallax on or off for this draw; the technique says how the program
// shifts the texture while it is on (a program without the uniform ignores it).
void sendParallax(GLuint program, bool parallax)
{
    sendUniform(program, "scale", parallaxScale);
    sendUniform(program, "bias", parallaxBias);
    sendUniform(program, "enableParallax", parallax ? 1 : 0);
    sendUniform(program, "parallaxTechnique", parallaxTechnique);
}

const int SPLIT_LINE_WIDTH = 2; // pixels

// The occlusion march reads the height map up to 44 times a pixel, where
// anisotropic filtering would multiply each read by its probe count: for
// that draw the height map is filtered trilinear, for the others as loaded.
void setHeightMapAnisotropy(int anisotropy)
{
    if (maxAnisotropy <= 1)
        return;
    glBindTexture(GL_TEXTURE_2D, heightMapTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Draws the cube with the selected parallax, or plain normal mapping.
void drawCubeWith(GLuint program, bool parallax)
{
    sendParallax(program, parallax);
    const bool occlusion = parallax && parallaxTechnique == TECHNIQUE_OCCLUSION;
    if (occlusion)
        setHeightMapAnisotropy(1);
    drawCube();
    if (occlusion)
        setHeightMapAnisotropy(maxAnisotropy);
}

// Draws the cube with the current program. In the side-by-side view it is
// drawn twice under one camera, each draw cut to its half by the scissor:
// plain normal mapping on the left, the selected parallax on the right, with
// a thin white line cleared between them.
void drawCubeViews(GLuint program)
{
    if (!splitView) {
        drawCubeWith(program, !disableParallax);
        return;
    }
    const int middle = windowWidth / 2;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, middle, windowHeight);
    drawCubeWith(program, false);
    glScissor(middle, 0, windowWidth - middle, windowHeight);
    drawCubeWith(program, !disableParallax);
    glScissor(middle - SPLIT_LINE_WIDTH / 2, 0, SPLIT_LINE_WIDTH, windowHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}
} // namespace

bool initApplication()
{
    // Decoding the pictures takes about as long as everything else the scene
    // adds to start-up: it runs beside the context and the programs. A file
    // that cannot be read still fails at its own step, with its own message.
    PictureLoader pictures({COLOR_MAP_PATH, NORMAL_MAP_PATH, HEIGHT_MAP_PATH});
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
        MessageBoxA(nullptr, text.c_str(), "Error", MB_ICONERROR);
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

    std::string infoLog;
    loadProgram(dirLightShader, "Content/Shaders/parallax_normal_mapping_dir.glsl",
                "Failed to load shader: parallax_normal_mapping_dir.glsl.\n", infoLog);
    loadProgram(pointLightShader, "Content/Shaders/parallax_normal_mapping_point.glsl",
                "Failed to load shader: parallax_normal_mapping_point.glsl.\n", infoLog);
    loadProgram(spotLightShader, "Content/Shaders/parallax_normal_mapping_spot.glsl",
                "Failed to load shader: parallax_normal_mapping_spot.glsl.\n", infoLog);

    cosInnerCone = coneCosine(SPOT_INNER_CONE);
    cosOuterCone = coneCosine(SPOT_OUTER_CONE);

    loadSceneTexture(colorMapTexture, COLOR_MAP_PATH, "Failed to load texture: color_map.jpg.");
    loadSceneTexture(normalMapTexture, NORMAL_MAP_PATH, "Failed to load texture: normal_map.jpg.");
    loadSceneTexture(heightMapTexture, HEIGHT_MAP_PATH, "Failed to load texture: height_map.jpg.");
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
    startupStepDone("null texture, cube and GL state");
}

void cleanupScene()
{
    deleteProgram(dirLightShader);
    deleteProgram(pointLightShader);
    deleteProgram(spotLightShader);

    deleteTexture(nullTexture);
    deleteTexture(heightMapTexture);
    deleteTexture(normalMapTexture);
    deleteTexture(colorMapTexture);

    if (cubeVertexBuffer) {
        GLuint name = cubeVertexBuffer;
        glDeleteBuffers(1, &name);
        cubeVertexBuffer = 0;
    }

    font.destroy();
}

void renderFrame()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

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
    GLuint program = 0;
    switch (lightType) {
    case LIGHT_DIR:
        glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
        glUseProgram(dirLightShader);
        sendSamplers(dirLightShader);
        program = dirLightShader;
        break;
    case LIGHT_POINT:
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 0.0f);
        glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
        glUseProgram(pointLightShader);
        sendSamplers(pointLightShader);
        sendUniform(pointLightShader, "lightRadius", LIGHT_RADIUS);
        program = pointLightShader;
        break;
    case LIGHT_SPOT:
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, SPOT_OUTER_CONE);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 2.0f);
        glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
        glUseProgram(spotLightShader);
        sendSamplers(spotLightShader);
        sendUniform(spotLightShader, "cosInnerCone", cosInnerCone);
        sendUniform(spotLightShader, "cosOuterCone", cosOuterCone);
        sendUniform(spotLightShader, "lightRadius", LIGHT_RADIUS);
        program = spotLightShader;
        break;
    default:
        break;
    }

    glRotatef(orbitPitch, 1.0f, 0.0f, 0.0f);
    glRotatef(orbitHeading, 0.0f, 1.0f, 0.0f);
    drawCubeViews(program);

    glUseProgram(0);
    glPopAttrib();

    drawHud();
}
