// The shared state's values at start.
#include "common/shared_state.h"

bool isActive = false;
bool isFullScreen = false;
int windowWidth = 0;
int windowHeight = 0;
// Starts set, since no frame has yet left anything in the buffers that a later one could count on.
bool windowBuffersDisturbed = true;

int lightType = LIGHT_DIR;
float parallaxScale = 0.04f;
float parallaxBias = -0.03f;
bool displayHelp = false;
bool disableParallax = false;
bool disableColorMapTexture = false;
// Matches the start-up program, which uses offset parallax.
int parallaxTechnique = TECHNIQUE_OFFSET;
bool splitView = false;
bool showFrameGraph = false;
int surfaceView = VIEW_LIT;

bool enableVerticalSync = false;
int framesPerSecond = 0;
int slowFrameRateTenths = 0;
int msaaSamples = 1;
int maxAnisotropy = 1;
int boundedAnisotropyFaces = 0;
bool heightMapOneLevel = false;

// Copied element by element because an array cannot be initialised from another array. The sources
// are constexpr, so these values stand before any code runs.
float cameraPos[4] = {START_CAMERA_POS[0], START_CAMERA_POS[1], START_CAMERA_POS[2], START_CAMERA_POS[3]};
float cameraTarget[4] = {START_CAMERA_TARGET[0], START_CAMERA_TARGET[1], START_CAMERA_TARGET[2],
                         START_CAMERA_TARGET[3]};
float lightPos[4] = {0.0f, 0.0f, 1.0f, 0.0f};
float orbitPitch = 0.0f;
float orbitHeading = 0.0f;

int cameraMode = CAMERA_NONE;
int mouseCaptureCount = 0;
MousePoint lastMousePos = {0, 0};
MousePoint currentMousePos = {0, 0};

// 0 is OpenGL's name for no object, so each of these reads as absent until start-up has made it.
unsigned int dirLightShader = 0;
unsigned int pointLightShader = 0;
unsigned int spotLightShader = 0;
unsigned int colorMapTexture = 0;
unsigned int normalMapTexture = 0;
unsigned int heightMapTexture = 0;
unsigned int nullTexture = 0;
unsigned int cubeVertexBuffer = 0;

// Placeholders until start-up computes the cosines; 0 would be a cone of 90 degrees.
float cosInnerCone = 0.0f;
float cosOuterCone = 0.0f;
