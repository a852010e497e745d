// Process-wide demo state shared by every room above src/common; it depends
// on none of them. Plain values only (no platform types), so the core builds
// anywhere. Everything here is read and written on the main thread only: the
// picture worker thread (at start-up, for a reload, and when M first shows a
// material) touches none of it: it decodes files into images of its own,
// handed over when joined.
#pragma once

enum LightType { LIGHT_DIR = 0, LIGHT_POINT = 1, LIGHT_SPOT = 2 };
enum CameraMode { CAMERA_NONE = 0, CAMERA_TRACK = 1, CAMERA_DOLLY = 2, CAMERA_ORBIT = 3 };
// How a lighting program treats the surface: offset parallax (the start-up
// program), plain normal mapping, or parallax occlusion mapping. The
// programs' defines TECHNIQUE_PLAIN and TECHNIQUE_OCCLUSION choose the last
// two; parallax (P off) draws with parallaxTechnique, offset or occlusion.
// Occlusion mapping is drawn in two passes: TECHNIQUE_OCCLUSION draws each
// face's relief where no neighbour's reaches, TECHNIQUE_OCCLUSION_EDGES (its
// define OCCLUSION_EDGES beside TECHNIQUE_OCCLUSION) the carved solid the
// first pass leaves.
enum LightingTechnique {
    TECHNIQUE_OFFSET = 0,
    TECHNIQUE_PLAIN = 1,
    TECHNIQUE_OCCLUSION = 2,
    TECHNIQUE_OCCLUSION_EDGES = 3,
    TECHNIQUE_COUNT = 4
};
// What the cube shows of the technique (D cycles them): the lit picture, or
// the height it found, the normal it used, its height-map reads per pixel,
// its self-shadow term.
enum SurfaceView { VIEW_LIT, VIEW_HEIGHT, VIEW_NORMAL, VIEW_READS, VIEW_SHADOW, VIEW_COUNT };

// Window and activation (window procedure).
extern bool isActive;
extern bool isFullScreen;
extern int windowWidth;
extern int windowHeight;
// Set when the window's buffers may have lost what the last frame left in
// them (its size changed, it was activated or left, a part of it was
// uncovered); the frame takes it back.
extern bool windowBuffersDisturbed;

// Keyboard-driven settings (character commands).
extern int lightType;
extern float parallaxScale;
extern float parallaxBias;
extern bool displayHelp;
extern bool disableParallax;
extern bool disableColorMapTexture;
extern int parallaxTechnique; // TECHNIQUE_OFFSET or TECHNIQUE_OCCLUSION
extern bool splitView;        // left half plain normal mapping, right half parallax
extern bool showFrameGraph;   // the frame-time graph over the bottom of the window
extern int surfaceView;       // VIEW_LIT or another SurfaceView

// Driver facts and frame rate.
extern bool enableVerticalSync;
extern int framesPerSecond;
extern int slowFrameRateTenths; // below one frame a second: the rate in tenths (1 to 9); 0 otherwise
extern int msaaSamples;
extern int maxAnisotropy;
// Faces the last cube draw filtered with less than the driver's most
// anisotropy (src/scene/footprint.h), for the display; 0 before the first draw.
extern int boundedAnisotropyFaces;
// The last occlusion draw held the height map at one level: the driver's
// programs cannot choose one per read (no GL_ARB_shader_texture_lod).
extern bool heightMapOneLevel;

// Camera and light (x, y, z, w). Start-up puts the camera at
// START_CAMERA_POS looking at START_CAMERA_TARGET, the cube unturned (pitch and
// heading 0); resetCamera puts them back.
constexpr float START_CAMERA_POS[4] = {0.0f, 0.0f, 4.0f, 1.0f};
constexpr float START_CAMERA_TARGET[4] = {0.0f, 0.0f, 0.0f, 1.0f};
extern float cameraPos[4];
extern float cameraTarget[4];
extern float lightPos[4];
extern float orbitPitch;
extern float orbitHeading;

// The mouse camera's drag (window procedure).
struct MousePoint {
    int x;
    int y;
};
// CAMERA_NONE, CAMERA_TRACK, CAMERA_DOLLY or CAMERA_ORBIT.
extern int cameraMode;
// Buttons pressed in the window and not yet released; captured while above 0.
extern int mouseCaptureCount;
// Screen position at the previous press or move, and of the move being handled.
extern MousePoint lastMousePos;
extern MousePoint currentMousePos;

// Scene objects: OpenGL names, 0 means none. The three programs mirror the
// start-up variant (STARTUP_VARIANT) of each light type's program file, held
// with its other variants in lightingPrograms (src/content/programs_gl.h),
// which owns them; the frame draws with whichever variant it needs. The three
// textures name the bricks' pictures: they mirror material 0 of the material
// table, which owns them (src/content/materials_gl.h).
extern unsigned int dirLightShader;
extern unsigned int pointLightShader;
extern unsigned int spotLightShader;
extern unsigned int colorMapTexture;
extern unsigned int normalMapTexture;
extern unsigned int heightMapTexture;
extern unsigned int nullTexture;
extern unsigned int cubeVertexBuffer;

// Spot cone cosines, computed at start-up.
extern float cosInnerCone;
extern float cosOuterCone;
