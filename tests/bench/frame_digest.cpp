// Draws the demo's frame in a row of fixed states and prints a digest of each
// frame's pixels, read back from the back buffer, so that two builds can be
// shown to draw the same pixels:
//   frame_digest [folder]   (run from the folder that holds Content/)
// With a folder, each frame is also saved there as NAME.ppm for viewing.
#include "bench_start.h"

#include "gl/opengl.h"
#include "scene/scene.h"
#include "shell/main_window.h"
#include "common/shared_state.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {
struct State {
    const char* name;
    int lightType;
    bool disableParallax;
    bool displayHelp;
    bool disableColorMapTexture;
    int parallaxTechnique;
    bool splitView;
    float orbitHeading; // degrees; the pitch is two thirds of it
};

const State STATES[] = {
    {"directional", LIGHT_DIR, false, false, false, TECHNIQUE_OFFSET, false, 0.0f},
    {"point", LIGHT_POINT, false, false, false, TECHNIQUE_OFFSET, false, 0.0f},
    {"spot", LIGHT_SPOT, false, false, false, TECHNIQUE_OFFSET, false, 0.0f},
    {"plain-normal-mapping", LIGHT_DIR, true, false, false, TECHNIQUE_OFFSET, false, 0.0f},
    {"no-colour-map", LIGHT_DIR, false, false, true, TECHNIQUE_OFFSET, false, 0.0f},
    {"help", LIGHT_DIR, false, true, false, TECHNIQUE_OFFSET, false, 0.0f},
    {"occlusion", LIGHT_DIR, false, false, false, TECHNIQUE_OCCLUSION, false, 0.0f},
    {"occlusion-spot", LIGHT_SPOT, false, false, false, TECHNIQUE_OCCLUSION, false, 0.0f},
    {"split", LIGHT_POINT, false, false, false, TECHNIQUE_OFFSET, true, 0.0f},
    {"oblique-offset", LIGHT_DIR, false, false, false, TECHNIQUE_OFFSET, false, 45.0f},
    {"oblique-plain", LIGHT_POINT, true, false, false, TECHNIQUE_OFFSET, false, 45.0f},
    {"oblique-occlusion", LIGHT_DIR, false, false, false, TECHNIQUE_OCCLUSION, false, 45.0f},
    {"split-occlusion", LIGHT_SPOT, false, false, false, TECHNIQUE_OCCLUSION, true, 45.0f},
    {"occlusion-after-oblique", LIGHT_POINT, false, false, false, TECHNIQUE_OCCLUSION, false, 0.0f},
};

// Each state is drawn this many times and its last frame read: a frame also
// draws over what the frames before it left in the buffers.
const int FRAMES_PER_STATE = 3;

// FNV-1a over the bytes.
std::uint64_t digest(const std::vector<unsigned char>& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!startDemoForFrames(instance))
        return 1;
    framesPerSecond = 123;
    for (const State& state : STATES) {
        lightType = state.lightType;
        disableParallax = state.disableParallax;
        displayHelp = state.displayHelp;
        disableColorMapTexture = state.disableColorMapTexture;
        parallaxTechnique = state.parallaxTechnique;
        splitView = state.splitView;
        orbitHeading = state.orbitHeading;
        orbitPitch = state.orbitHeading * (2.0f / 3.0f);
        updateLightPosition();
        for (int frame = 0; frame < FRAMES_PER_STATE; ++frame)
            renderFrame();
        glFinish();
        const std::vector<unsigned char> rgb = readBackBuffer();
        std::printf("%s %dx%d %016llx\n", state.name, windowWidth, windowHeight,
                    static_cast<unsigned long long>(digest(rgb)));
        if (argc > 1)
            savePpm(std::string(argv[1]) + "/" + state.name + ".ppm", rgb, windowWidth, windowHeight);
    }
    stopDemo(instance);
    return 0;
}
