/*
 * Defines the globals through which the window procedure, message loop, frame timer and drawing
 * code share state, with their values before start-up. While isActive is false, runMessageLoop
 * waits for messages instead of drawing. The window size stays 0 until createMainWindow measures
 * the client area, and later WM_SIZE messages update it.
 */
#include "shell/shared_state.h"

bool isActive = false;
bool isFullScreen = false;
int windowWidth = 0;
int windowHeight = 0;

int lightType = LIGHT_DIR;
float parallaxScale = 0.04f;
float parallaxBias = -0.03f;
bool displayHelp = false;
bool disableParallax = false;
bool disableColorMapTexture = false;
int parallaxTechnique = TECHNIQUE_OFFSET;
bool splitView = false;

bool enableVerticalSync = false;
int framesPerSecond = 0;
int msaaSamples = 1;
int maxAnisotropy = 1;

float cameraPos[4] = {0.0f, 0.0f, 4.0f, 1.0f};
float cameraTarget[4] = {0.0f, 0.0f, 0.0f, 1.0f};
float lightPos[4] = {0.0f, 0.0f, 1.0f, 0.0f};
float orbitPitch = 0.0f;
float orbitHeading = 0.0f;

unsigned int dirLightShader = 0;
unsigned int pointLightShader = 0;
unsigned int spotLightShader = 0;
unsigned int colorMapTexture = 0;
unsigned int normalMapTexture = 0;
unsigned int heightMapTexture = 0;
unsigned int nullTexture = 0;
unsigned int cubeVertexBuffer = 0;

float cosInnerCone = 0.0f;
float cosOuterCone = 0.0f;
