#include "scene/scene.h"

#include "gl/opengl.h"
#include "gl/render_context.h"
#include "shell/shared_state.h"

#include <exception>
#include <stdexcept>
#include <string>

bool initApplication()
{
    try {
        createRenderingContext();
        if (!isGLVersionSupported(2, 0))
            throw std::runtime_error("This application requires OpenGL 2.0 support.");
        initScene();
        return true;
    } catch (const std::exception& e) {
        std::string text = "Application initialization failed!\n\n";
        text += e.what();
        MessageBoxA(nullptr, text.c_str(), "Error", MB_ICONERROR);
        return false;
    }
}

void initScene()
{
    updateLightPosition();
}

void cleanupScene() {}

void renderFrame()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void updateLightPosition()
{
    if (lightType == LIGHT_DIR) {
        lightPos[0] = 0.0f;
        lightPos[1] = 0.0f;
        lightPos[2] = 1.0f;
        lightPos[3] = 0.0f;
    } else {
        for (int i = 0; i < 4; ++i)
            lightPos[i] = cameraPos[i];
    }
}
