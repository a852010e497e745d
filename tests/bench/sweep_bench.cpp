// Turns the cube through every heading and pitch and times each frame, to find
// the views that cost far more than the rest (long texture footprints under
// anisotropic filtering): for each window size (683 x 384 and the full screen),
// technique (plain normal mapping, offset parallax, occlusion mapping) and
// material it prints the median and worst frame time of the sweep, the worst
// over the median and where the worst was. Besides the sweep, the left drag of
// the slow report (the camera tracked 304 pixels left and 201 down, which puts
// the eye 0.005 units off the bottom face's plane) is timed as "track view".
//   sweep_bench [--step DEG] [--sizes windowed,full] [--techniques plain,offset,occlusion]
//               [--materials all|bricks] [--retime-over F] [--dump FILE] [--long-footprint L]
//   sweep_bench --view HEADING,PITCH[,TRACKX,TRACKY] [--frames N] [--anisotropy C,N,H]...
//               [--save FOLDER] [--sizes ...] [--techniques ...] [--long-footprint L]
// (run from the folder that holds Content/). Each frame is renderFrame with the
// display, bracketed by glFinish, timed with the performance counter, inside
// this one process (the context made on a thread free to use every processor,
// as the demo's). A view's time is a single frame; the views slower than F
// times the sweep's median (--retime-over, default 2) are drawn three more
// times and keep their least time, so that a moment of a busy machine is not
// taken for a slow view.
// --dump writes a line a view: size, technique, material, heading, pitch, the
// longest footprint of any face (faceElongation), the faces filtered
// trilinear, ms. --long-footprint draws with another limit than
// LONG_FOOTPRINT (1e9: anisotropy everywhere, as before the limit).
// --view times one view instead, FRAMES frames (median), once per --anisotropy
// setting: the anisotropy of the colour, normal and height map (0: as the
// demo sets it), for finding which texture and limit cost what; --save keeps
// each setting's frame as PPM.
#include "bench_start.h"

#include "common/shared_state.h"
#include "gl/opengl.h"
#include "gl/render_context.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/footprint.h"
#include "content/materials.h"
#include "content/materials_gl.h"
#include "scene/scene.h"
#include "shell/main_window.h"

#include <windows.h>

#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Technique {
    const char* name;
    bool parallax;
    int technique;
};
const Technique TECHNIQUES[] = {
    {"plain", false, TECHNIQUE_OFFSET}, {"offset", true, TECHNIQUE_OFFSET}, {"occlusion", true, TECHNIQUE_OCCLUSION}};

// The slow report's left drag, in pixels (right and down positive).
const int TRACK_DRAG_X = 304, TRACK_DRAG_Y = -201;

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

struct View {
    float heading;
    float pitch;
    int trackX; // drag pixels of the left button, as the mouse camera takes them
    int trackY;
};

void placeCamera(const View& view)
{
    resetCamera();
    orbitHeading = view.heading;
    orbitPitch = view.pitch;
    if (view.trackX != 0 || view.trackY != 0) {
        // A left drag through the mouse camera, as the window would feed it.
        const MousePoint from = {0, 0}, to = {view.trackX, view.trackY};
        cameraButtonPressed(CAMERA_TRACK, from);
        cameraMouseMoved(to, CAMERA_BUTTON_LEFT);
        cameraButtonReleased(0);
    }
    updateLightPosition();
}

// The longest footprint of any face in the view (renderFrame's camera and turns).
float viewElongation()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(cameraPos[0], cameraPos[1], cameraPos[2], cameraTarget[0], cameraTarget[1], cameraTarget[2], 0.0, 1.0,
              0.0);
    glRotatef(orbitPitch, 1.0f, 0.0f, 0.0f);
    glRotatef(orbitHeading, 0.0f, 1.0f, 0.0f);
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glPopMatrix();
    float longest = 0.0f;
    for (int face = 0; face < 6; ++face)
        longest = std::max(longest, faceElongation(modelview, cubeVertices, face));
    return longest;
}

FILE* dump = nullptr; // --dump: one line a view

// One frame of the view, in milliseconds.
double timeFrame(const View& view)
{
    placeCamera(view);
    glFinish();
    const double start = counterSeconds();
    renderFrame();
    glFinish();
    return (counterSeconds() - start) * 1000.0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sets the anisotropy of the current material's textures (colour, normal,
// height); 0 leaves one as it is.
void setAnisotropy(const int anisotropy[3])
{
    unsigned int textures[3] = {0, 0, 0};
    currentMaterialTextures(textures[0], textures[1], textures[2]);
    for (int i = 0; i < 3; ++i) {
        if (anisotropy[i] <= 0)
            continue;
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy[i]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool chooseMaterial(int material)
{
    const double until = counterSeconds() + 120.0;
    while (materialSettings.current() != material && counterSeconds() < until) {
        requestNextMaterial();
        updateMaterials();
        Sleep(5);
    }
    return materialSettings.current() == material;
}

bool listed(const std::string& list, const char* name)
{
    return ("," + list + ",").find(std::string(",") + name + ",") != std::string::npos;
}

// Whether a clear reaches the client area's far corner: the window system
// resizes the drawable some time after the window.
bool drawableFits()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(1.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char corner[3] = {0, 0, 0};
    glReadPixels(windowWidth - 1, windowHeight - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
    return corner[0] == 255 && corner[1] == 0 && corner[2] == 255;
}

bool setSize(bool full)
{
    if (full != isFullScreen)
        toggleFullScreen();
    const double until = counterSeconds() + 30.0;
    for (;;) {
        pumpMessages();
        if (drawableFits())
            return true;
        if (counterSeconds() > until)
            return false;
        SwapBuffers(deviceContext);
        Sleep(10);
    }
}

struct Sample {
    View view;
    double ms;
};

void sweep(const char* size, const Technique& technique, int material, float step, double retimeOver)
{
    std::vector<Sample> samples;
    for (float pitch = -90.0f; pitch <= 90.0f + 1e-3f; pitch += step)
        for (float heading = 0.0f; heading < 360.0f - 1e-3f; heading += step) {
            const View view = {heading, pitch, 0, 0};
            samples.push_back({view, timeFrame(view)});
            if (dump)
                std::fprintf(dump, "%s %s %s %g %g %g %d %.3f\n", size, technique.name, MATERIALS[material].name,
                             heading, pitch, viewElongation(), boundedAnisotropyFaces, samples.back().ms);
        }
    // The slow views again: one over twice the median keeps its least time of
    // four, so that a moment of a busy machine is not taken for a slow view.
    std::vector<double> times;
    for (const Sample& sample : samples)
        times.push_back(sample.ms);
    const double firstMedian = median(times);
    int retimed = 0;
    for (Sample& sample : samples)
        if (sample.ms > retimeOver * firstMedian) {
            ++retimed;
            for (int again = 0; again < 3; ++again)
                sample.ms = std::min(sample.ms, timeFrame(sample.view));
        }
    times.clear();
    Sample worst = samples.front();
    for (const Sample& sample : samples) {
        times.push_back(sample.ms);
        if (sample.ms > worst.ms)
            worst = sample;
    }
    const double middle = median(times);
    const View track = {0.0f, 0.0f, TRACK_DRAG_X, TRACK_DRAG_Y};
    double trackMs = timeFrame(track);
    for (int again = 0; again < 2; ++again)
        trackMs = std::min(trackMs, timeFrame(track));
    std::printf("| %s | %s | %s | %zu | %d | %.2f | %.2f | %.2f | %.0f, %.0f | %.2f | %.2f |\n", size,
                technique.name, MATERIALS[material].name, samples.size(), retimed, middle, worst.ms, worst.ms / middle,
                worst.view.heading, worst.view.pitch, trackMs, trackMs / middle);
    std::fflush(stdout);
}

std::string saveDir; // --save: the --view frames as PPM

void timeView(const View& view, int frames, const std::vector<std::vector<int>>& settings, const char* size,
              const Technique& technique)
{
    for (const std::vector<int>& anisotropy : settings) {
        setAnisotropy(anisotropy.data());
        timeFrame(view);
        std::vector<double> times;
        for (int i = 0; i < frames; ++i)
            times.push_back(timeFrame(view));
        std::printf("| %s | %s | %d, %d, %d | %.2f | %.2f |\n", size, technique.name, anisotropy[0], anisotropy[1],
                    anisotropy[2], median(times), *std::min_element(times.begin(), times.end()));
        if (!saveDir.empty()) {
            char name[160];
            std::snprintf(name, sizeof name, "%s/%s-%s-%d-%d-%d.ppm", saveDir.c_str(), size, technique.name,
                          anisotropy[0], anisotropy[1], anisotropy[2]);
            savePpm(name, readBackBuffer(), windowWidth, windowHeight);
        }
        std::fflush(stdout);
        const int restore[3] = {maxAnisotropy, maxAnisotropy, maxAnisotropy};
        setAnisotropy(restore);
    }
}
} // namespace

int main(int argc, char** argv)
{
    float step = 5.0f; // hits 15 degrees, where a face is seen nearly edge-on from the start distance
    double retimeOver = 2.0;
    int frames = 5;
    std::string sizes = "windowed,full", techniques = "plain,offset,occlusion", materials = "all";
    bool single = false;
    View view = {0, 0, 0, 0};
    std::vector<std::vector<int>> settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--step")
            step = static_cast<float>(std::atof(value.c_str()));
        else if (option == "--sizes")
            sizes = value;
        else if (option == "--techniques")
            techniques = value;
        else if (option == "--materials")
            materials = value;
        else if (option == "--save")
            saveDir = value;
        else if (option == "--dump")
            dump = std::fopen(value.c_str(), "w");
        else if (option == "--long-footprint")
            longFootprint = static_cast<float>(std::atof(value.c_str()));
        else if (option == "--retime-over")
            retimeOver = std::atof(value.c_str());
        else if (option == "--frames")
            frames = std::max(1, std::atoi(value.c_str()));
        else if (option == "--view") {
            single = true;
            std::sscanf(value.c_str(), "%f,%f,%d,%d", &view.heading, &view.pitch, &view.trackX, &view.trackY);
        } else if (option == "--anisotropy") {
            std::vector<int> setting(3, 0);
            std::sscanf(value.c_str(), "%d,%d,%d", &setting[0], &setting[1], &setting[2]);
            settings.push_back(setting);
        } else {
            std::printf("unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (step < 0.5f) {
        std::printf("--step must be at least 0.5 degrees\n");
        return 2;
    }
    if (settings.empty())
        settings.push_back(std::vector<int>(3, 0));

    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!startDemoForFrames(instance))
        return 1;
    framesPerSecond = 60;
    pumpMessages();

    if (single)
        std::printf("| size | technique | anisotropy of colour, normal, height map | median ms | least ms |\n"
                    "| --- | --- | --- | --- | --- |\n");
    else
        std::printf("Sweep: heading 0 to %g and pitch -90 to 90 in steps of %g degrees; ms per frame (glFinish "
                    "before and after); views over %g times the median retimed\n\n"
                    "| size | technique | material | views | retimed | median ms | worst ms | worst / median | "
                    "worst at heading, pitch | track view ms | track / median |\n"
                    "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n",
                    360.0f - step, step, retimeOver);
    std::fflush(stdout);
    for (int material = 0; material < MATERIAL_COUNT; ++material) {
        if (material != MATERIAL_BRICKS && (single || materials != "all"))
            continue;
        if (!chooseMaterial(material)) {
            std::printf("| %s could not be loaded |\n", MATERIALS[material].name);
            continue;
        }
        disableParallax = false;
        parallaxTechnique = TECHNIQUE_OFFSET;
        for (const char* size : {"windowed", "full"}) {
            if (!listed(sizes, size))
                continue;
            if (!setSize(std::strcmp(size, "full") == 0)) {
                std::printf("| %s: the window's drawable never took its size |\n", size);
                continue;
            }
            char label[32];
            std::snprintf(label, sizeof label, "%dx%d", windowWidth, windowHeight);
            for (const Technique& technique : TECHNIQUES) {
                if (!listed(techniques, technique.name))
                    continue;
                disableParallax = !technique.parallax;
                parallaxTechnique = technique.technique;
                timeFrame(view); // builds the technique's program
                if (single)
                    timeView(view, frames, settings, label, technique);
                else
                    sweep(label, technique, material, step, retimeOver);
            }
        }
        setSize(false);
    }
    if (dump)
        std::fclose(dump);
    stopDemo(instance);
    return 0;
}
