// The text of the heads-up display: the help, or the status of the current
// settings. Platform-free; hud.cpp draws it with the font.
#pragma once

#include <string>

// Everything the display shows, as read from the shared state.
struct HudValues {
    bool displayHelp;
    int framesPerSecond;
    int msaaSamples;
    int maxAnisotropy;
    bool enableVerticalSync;
    int lightType;
    bool disableParallax;
    float parallaxScale;
    float parallaxBias;
    int parallaxTechnique; // TECHNIQUE_OFFSET or TECHNIQUE_OCCLUSION
    int material = 0;      // MATERIAL_BRICKS or another of MaterialId
    int view = 0;          // VIEW_LIT or another SurfaceView
    // Where the cube is filtered with less than maxAnisotropy: the height map
    // of the occlusion draw, and the faces seen nearly edge-on this frame.
    bool heightMapTrilinear = false;
    int boundedFaces = 0;
    int slowFrameRateTenths = 0; // 1 to 9: the rate is below one frame a second, shown as 0.1 to 0.9
    // Occlusion mapping reads its heights at one level: the driver lacks GL_ARB_shader_texture_lod.
    bool heightMapOneLevel = false;
};

// The values of the shared state right now.
HudValues currentHudValues();

// The help (24 lines) or the status (10 lines, 8 without parallax, and one
// more each for a material other than the bricks and a view other than the
// lit one), lines separated by single line feeds, no line feed after the last. Numbers are
// written as a default-formatted stream writes them.
std::string composeHudText(const HudValues& values);
